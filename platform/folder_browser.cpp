#include "platform/folder_browser.h"

#include <cstring>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace kowabi {
struct ItemIdList {
    std::string path;  // empty: no folder of the file system
};
}  // namespace kowabi

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* info) {
    const char* title = info != nullptr && info->lpszTitle != nullptr ? info->lpszTitle : "";
    const char* start =
        info != nullptr && info->pszStartFolder != nullptr ? info->pszStartFolder : "";
    std::optional<std::string> chosen = kowabi::CurrentBackend().BrowseForFolder(title, start);
    if (!chosen) return nullptr;
    return new kowabi::ItemIdList{std::move(*chosen)};
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST item, LPTSTR path) {
    if (path == nullptr) return FALSE;
    path[0] = '\0';
    // A path cut short would name another folder: one that does not fit is no path at all.
    if (item == nullptr || item->path.empty() || item->path.size() >= MAX_PATH) return FALSE;
    std::memcpy(path, item->path.c_str(), item->path.size() + 1);
    return TRUE;
}

void CoTaskMemFree(void* memory) {
    delete static_cast<kowabi::ItemIdList*>(memory);
}
