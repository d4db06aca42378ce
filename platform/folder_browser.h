// The shell's folder browser: a chooser of folders with a title, giving back an item that
// names the folder chosen, and the path of that item.
#pragma once

#include "platform/win_types.h"

namespace kowabi {
struct ItemIdList;
}

using LPITEMIDLIST = kowabi::ItemIdList*;
using LPCITEMIDLIST = const kowabi::ItemIdList*;

// A path buffer's size here: the longest path the system takes, with its NUL.
constexpr int MAX_PATH = 4096;

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_BROWSEFORCOMPUTER = 0x1000;

struct BROWSEINFO {
    HWND hwndOwner = nullptr;
    LPCITEMIDLIST pidlRoot = nullptr;  // null: the browser starts at the top
    LPTSTR pszDisplayName = nullptr;
    LPCTSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
    void* lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
    // Where the browser opens, if that folder exists: a field of this platform's, in place of a
    // callback that selects it once the browser is up.
    LPCTSTR pszStartFolder = nullptr;
};

// Runs the browser modally; null when the user cancelled. The caller frees the item with
// CoTaskMemFree.
LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* info);
// Writes the item's path into `path`, a buffer of MAX_PATH bytes. FALSE, with `path` left
// empty, for an item that is no folder of the file system or whose path does not fit.
BOOL SHGetPathFromIDList(LPCITEMIDLIST item, LPTSTR path);
void CoTaskMemFree(void* memory);
