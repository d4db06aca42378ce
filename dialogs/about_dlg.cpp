/*
 * Moves the build stamp between m_strBuildStamp and its edit control; a caller sets the string
 * before opening the box.
 */
#include "dialogs/about_dlg.h"

#include "platform/data_exchange.h"
#include "res/resource_ids.h"

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_BUILD_STAMP, m_strBuildStamp);
}
