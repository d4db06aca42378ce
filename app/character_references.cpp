// Window > Character references: decimal references a browser made for characters the form's
// page could not hold show as those characters (on, the default) or as the text they are.
// The document's bytes are the same either way; the choice is stored at once.
#include "app/main_dlg.h"
#include "platform/win_app.h"
#include "res/messages.h"

using namespace kowabi::res;

void CMainDlg::CheckReferences() {
    if (CMenu* menu = GetMenu())
        menu->CheckMenuItem(ID_WINDOW_REFERENCES,
                            MF_BYCOMMAND | (m_bReferences ? MF_CHECKED : MF_UNCHECKED));
}

void CMainDlg::OnReferences() {
    m_bReferences = m_bReferences ? 0 : 1;
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSection, kKeyReferences, m_bReferences);
    CheckReferences();
    // The same bytes shown again, the edits and the caret kept.
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) SetEditCodePage(edit);
}
