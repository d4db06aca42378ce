// The decoding load: the current file as URL-encoded form data, one field per line, with the
// reading aids of a decoded text.
#include "app/main_dlg.h"
#include "convert/decoded_pieces.h"
#include "platform/backend.h"

void CMainDlg::LoadDecoded() {
    DecodeCurrentFile();
}

bool CMainDlg::DecodeCurrentFile() {
    kowabi::DecodedPieces pieces;
    if (!LoadDocument(pieces)) return false;
    ShowReadingAids(pieces.SubmissionEnds(), pieces.ValueLines());
    return true;
}

void CMainDlg::ShowReadingAids(const std::vector<std::size_t>& ends,
                               const std::vector<std::size_t>& valueLines) {
    m_aids = {true, {}, {}};
    // A line at the end of the text (or past what the limit let in) has nothing to show.
    const auto inText = [this](std::size_t at) {
        return at < static_cast<std::size_t>(m_strText.GetLength());
    };
    for (const std::size_t end : ends) {
        if (inText(end)) m_aids.submissionEnds.push_back(static_cast<int>(end));
    }
    for (const std::size_t line : valueLines) {
        if (inText(line)) m_aids.valueLines.push_back(static_cast<int>(line));
    }
    // Before the window is there, it shows them with the text.
    if (CWnd* edit = GetDlgItem(IDC_TEXT))
        edit->SendMessage(EM_SETREADINGAIDS, 0, reinterpret_cast<LPARAM>(&m_aids));
}
