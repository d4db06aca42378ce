// Find, Find Next and Find Previous: the edit's text searched as a person reads it
// (convert/text_find.h), the match selected; in read-only mode too.
#include "app/main_dlg.h"
#include "convert/text_find.h"
#include "dialogs/find_dlg.h"
#include "platform/message_beep.h"

// Find asks for the text and finds its first match from the top; Find Next and Previous go on
// from the last match, or ask first when nothing was looked for yet.
void CMainDlg::OnFind() {
    CFindDlg dialog(this);
    dialog.m_strText = m_strFind;
    if (dialog.DoModal() != IDOK) return;
    m_strFind = dialog.m_strText;
    m_nFoundStart = m_nFoundEnd = 0;  // a new search starts at the top
    FindAgain(true);
}

void CMainDlg::OnFindNext() {
    if (m_strFind.IsEmpty()) return OnFind();
    FindAgain(true);
}

void CMainDlg::OnFindPrevious() {
    if (m_strFind.IsEmpty()) return OnFind();
    FindAgain(false);
}

// From the end of the last match on, or back from its start; a search that finds nothing
// beeps and leaves the selection, with no box to dismiss.
void CMainDlg::FindAgain(bool forward) {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    CString text = m_strText;
    if (edit) edit->GetWindowText(text);
    const std::size_t from = forward ? m_nFoundEnd : m_nFoundStart;
    const auto found = kowabi::FindText(text.str(), m_nCodePage, m_strFind.str(), from, forward);
    if (!found) {
        MessageBeep(MB_OK);
        return;
    }
    m_nFoundStart = found->start;
    m_nFoundEnd = found->end;
    if (!edit) return;
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(found->start),
                      static_cast<LPARAM>(found->end));
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    edit->SetFocus();
}
