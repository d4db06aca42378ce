/*
 * Gathers the settings of a file dialog, has the backend show it and keeps the chosen path. The
 * folder of that path is stored in the application object, where the next dialog without a folder
 * of its own starts.
 */
#include "platform/file_dialog.h"

#include <cstdlib>

#include "platform/files/path_parts.h"
#include "platform/win_app.h"
#include "platform/wnd.h"

namespace {
std::string StartFolder(const std::string& given) {
    if (!given.empty()) return given;
    const CWinApp* app = AfxGetApp();
    if (app != nullptr && !app->m_strLastFileFolder.empty()) return app->m_strLastFileFolder;
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "";
}
}  // namespace

namespace kowabi {

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    while (!filter.empty()) {
        const size_t bar = filter.find('|');
        parts.push_back(filter.substr(0, bar));
        if (bar == std::string_view::npos) break;
        filter.remove_prefix(bar + 1);
    }
    std::vector<FileFilter> filters;
    // "Text|*.txt|All|*.*||" splits into five parts, the last one empty, and gives two filters;
    // the bound i + 1 drops a name that has no pattern.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) break;  // the "||" that ends the list
        filters.push_back({std::string(parts[i]), std::string(parts[i + 1])});
    }
    return filters;
}

}  // namespace kowabi

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd) {
    m_request.open = bOpenFileDialog != FALSE;
    m_request.defaultExtension = lpszDefExt ? lpszDefExt : "";
    m_request.initialName = lpszFileName ? lpszFileName : "";
    m_request.flags = dwFlags;
    m_request.filter = lpszFilter ? lpszFilter : "";
    m_request.filters = kowabi::ParseFileFilter(m_request.filter);
}

INT_PTR CFileDialog::DoModal() {
    // Without a parent the dialog belongs to the main window, as the system's does.
    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    kowabi::WindowPeer* owner = parent != nullptr ? parent->Peer() : nullptr;
    // Works on a copy, so the remembered folder doesn't stick in m_request and is looked up afresh
    // on each run.
    kowabi::FileDialogRequest request = m_request;
    request.initialFolder = StartFolder(m_request.initialFolder);
    std::optional<std::string> path = kowabi::CurrentBackend().FileDialog(owner, request);
    // Cancelling leaves both the earlier path and the remembered folder as they were.
    if (!path) return IDCANCEL;
    // The folder has to be taken before the next line moves the path away.
    if (CWinApp* app = AfxGetApp()) app->m_strLastFileFolder = kowabi::FolderOf(*path);
    m_path = std::move(*path);
    return IDOK;
}
