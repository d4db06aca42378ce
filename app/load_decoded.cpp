// The decoding load: the current file as URL-encoded form data, one field per line, with the
// reading aids of a decoded text.
#include "app/main_dlg.h"
#include "convert/decoded_pieces.h"
#include "platform/backend.h"

void CMainDlg::LoadDecoded() {
    kowabi::DecodedPieces pieces;
    if (LoadDocument(pieces)) ShowReadingAids(pieces.SubmissionEnds());
}

void CMainDlg::ShowReadingAids(const std::vector<std::size_t>& ends) {
    m_aids = {true, {}};
    // An end at the end of the text (or past what the limit let in) starts no submission.
    for (const std::size_t end : ends) {
        if (end < static_cast<std::size_t>(m_strText.GetLength()))
            m_aids.submissionEnds.push_back(static_cast<int>(end));
    }
    // Before the window is there, it shows them with the text.
    if (CWnd* edit = GetDlgItem(IDC_TEXT))
        edit->SendMessage(EM_SETREADINGAIDS, 0, reinterpret_cast<LPARAM>(&m_aids));
}
