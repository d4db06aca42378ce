// The code page the document is shown in: detected from its bytes at every load. The
// document stays bytes whichever page shows it.
#include "app/main_dlg.h"
#include "convert/charset_detect.h"

int CMainDlg::CodePageFor(const CString& text) const {
    return kowabi::DetectCodePage(text.str());
}

void CMainDlg::ShowText() {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit == nullptr) return;
    m_nCodePage = CodePageFor(m_strText);
    // The page first: the text then goes in once, in it, with the caret at its start.
    edit->SendMessage(EM_SETCODEPAGE, static_cast<WPARAM>(m_nCodePage));
    edit->SetWindowText(m_strText);
}
