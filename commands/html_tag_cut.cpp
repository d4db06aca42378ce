// HTML Tag Cut: the tags of the text blanked in place, read-only or not.
#include "app/main_dlg.h"
#include "convert/html_tag_blanking.h"

void CMainDlg::BlankHtmlTags() {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit) edit->GetWindowText(m_strText);
    kowabi::BlankHtmlTagBytes(m_strText.str());
    // Setting the text is not hindered by the edit's read-only style.
    if (edit) edit->SetWindowText(m_strText);
}

void CMainDlg::OnHtmlTagCut() {
    BlankHtmlTags();
}
