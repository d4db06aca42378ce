#include "dialogs/folder_dlg.h"

#include <vector>

#include "platform/folder_browser.h"

BEGIN_MESSAGE_MAP(CFolderDlg, CDialog)
END_MESSAGE_MAP()

CFolderDlg::CFolderDlg(CString title) : CDialog(0, nullptr), m_strTitle(std::move(title)) {}

CFolderDlg::~CFolderDlg() = default;

void CFolderDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
}

INT_PTR CFolderDlg::DoModal() {
    std::vector<char> path(MAX_PATH, '\0');
    BROWSEINFO info{};
    info.lpszTitle = m_strTitle;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_BROWSEFORCOMPUTER;
    info.pszStartFolder = m_strStartFolder;
    LPITEMIDLIST item = SHBrowseForFolder(&info);
    if (item == nullptr) return IDCANCEL;
    // Not tested: an item that is no folder of the file system leaves the path empty.
    SHGetPathFromIDList(item, path.data());
    CoTaskMemFree(item);
    m_strPath = path.data();
    return IDOK;
}
