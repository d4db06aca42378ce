#include "dialogs/quick_save_dlg.h"

#include "dialogs/folder_dlg.h"
#include "platform/data_exchange.h"
#include "platform/win_app.h"
#include "res/messages.h"
#include "res/resource_ids.h"

using namespace kowabi::res;

BEGIN_MESSAGE_MAP(CQuickSaveDlg, CDialog)
ON_COMMAND(IDC_QUICK_SAVE_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CQuickSaveDlg::CQuickSaveDlg(CWnd* parent) : CDialog(IDD_QUICK_SAVE, parent) {}

CQuickSaveDlg::~CQuickSaveDlg() = default;

void CQuickSaveDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_QUICK_SAVE_NAME, m_strFileName);
    DDX_Text(dx, IDC_QUICK_SAVE_FOLDER, m_strFolder);
}

// The folder goes to the profile now, whatever becomes of this dialog: a Cancel here keeps
// the run's quick-save folder, but the next start offers the one chosen.
void CQuickSaveDlg::OnBrowse() {
    CFolderDlg browser(kFolderBrowserTitle);
    browser.SetStartFolder(m_strFolder);  // the folder shown, not the last file's
    if (browser.DoModal() != IDOK) return;
    m_strFolder = browser.GetPath();
    UpdateData(FALSE);
    AfxGetApp()->WriteProfileString(kSection, kKeyDefaultFolder, m_strFolder);
}
