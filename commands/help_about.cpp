// Help and About: the built-in help text in the viewer, and the about box.
#include "app/build_stamp.h"
#include "app/main_dlg.h"
#include "dialogs/about_dlg.h"
#include "dialogs/text_view_dlg.h"
#include "res/help_text.h"

void CMainDlg::OnShowHelp() {
    CString text = g_strHelpText;
    CTextViewDlg viewer;
    viewer.SetText(text);
    viewer.SetCodePage(kowabi::res::kHelpTextCodePage);
    viewer.DoModal();
}

void CMainDlg::OnAbout() {
    CAboutDlg about;
    about.m_strBuildStamp = g_strBuildStamp;
    about.DoModal();
}
