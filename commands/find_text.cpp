// Find, Find Next and Find Previous: the edit's text searched as a person reads it
// (convert/text_find.h), the match selected; in read-only mode too.
#include "app/main_dlg.h"
#include "convert/text_find.h"
#include "dialogs/find_dlg.h"
#include "platform/message_beep.h"

// Find asks for the text and looks for it from the caret on (a selection's start); Find Next
// goes on after the selection or the caret, Find Previous back from before it. Either asks
// first when nothing was looked for yet.
void CMainDlg::OnFind() {
    CFindDlg dialog(this);
    dialog.m_strText = m_strFind;
    if (dialog.DoModal() != IDOK) return;
    m_strFind = dialog.m_strText;
    FindAgain(true, /*fromSelectionStart=*/true);
}

void CMainDlg::OnFindNext() {
    if (m_strFind.IsEmpty()) return OnFind();
    FindAgain(true, false);
}

void CMainDlg::OnFindPrevious() {
    if (m_strFind.IsEmpty()) return OnFind();
    FindAgain(false, true);
}

// A search that meets the end of the text goes on once from the other end, with a beep to say
// so; one that finds nothing beeps and leaves the selection, with no box to dismiss.
void CMainDlg::FindAgain(bool forward, bool fromSelectionStart) {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit == nullptr) return;
    CString text;
    edit->GetWindowText(text);
    DWORD start = 0;
    DWORD end = 0;
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::size_t from = fromSelectionStart ? start : end;
    const std::string& bytes = text.str();
    auto found = kowabi::FindText(bytes, m_nCodePage, m_strFind.str(), from, forward);
    if (!found) {
        found = kowabi::FindText(bytes, m_nCodePage, m_strFind.str(), forward ? 0 : bytes.size(),
                                 forward);
        MessageBeep(MB_OK);  // at the end, or nowhere
        if (!found) return;
    }
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(found->start),
                      static_cast<LPARAM>(found->end));
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    edit->SetFocus();
}
