// Helpers of the main window that many commands share.
#include <cstring>

#include "app/main_dlg.h"
#include "app/main_title.h"
#include "platform/files/path_parts.h"
#include "res/messages.h"

CString CMainDlg::GetDisplayName(const char* path) const {
    // The name and extension: what follows the last folder separator, or a leading drive.
    const char* name = path;
    // "C:form.txt" has no separator to find, so starting past the drive is what leaves "form.txt".
    if (std::strlen(path) >= 2 && path[1] == ':') name = path + 2;
    for (const char* p = name; *p; ++p) {
        // The last separator wins: "/home/a/form.txt" gives "form.txt", and a path ending in a
        // separator gives an empty name.
        if (*p == '/' || *p == '\\') name = p + 1;
    }
    return CString(name);
}

void CMainDlg::ShowFileTitle(const char* path) {
    CString title;
    title.Format(kowabi::res::kTitleFile, static_cast<const char*>(GetDisplayName(path)));
    SetMainTitle(title);
}

void CMainDlg::MoveCaretToTop() {
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) {
        edit->SendMessage(EM_SETSEL, 0, 0);
        // Setting the selection does not scroll by itself, so the caret is brought into view
        // separately.
        edit->SendMessage(EM_SCROLLCARET);
    }
}

void CMainDlg::FitEditToClient() {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit == nullptr) return;
    // Nothing is resized while the window is hidden; FirstShow and OnSize call again later.
    if (IsWindowVisible() == TRUE) {
        RECT rect;
        GetClientRect(&rect);
        edit->MoveWindow(0, 0, rect.right, rect.bottom, TRUE);
    }
}

std::string CMainDlg::CurrentFolder() const {
    if (m_strFilePath.IsEmpty()) return "";
    return kowabi::FolderOf(static_cast<const char*>(m_strFilePath));
}
