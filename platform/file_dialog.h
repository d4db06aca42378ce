// The common file dialog: an open or a save dialog, modal on its parent window.
#pragma once

#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

class CWnd;

constexpr DWORD OFN_OVERWRITEPROMPT = 0x0002;
constexpr DWORD OFN_HIDEREADONLY = 0x0004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x0800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;

namespace kowabi {
// "name|pattern|name|pattern||" as pairs; a pair left without its pattern is dropped.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);
}  // namespace kowabi

class CFileDialog {
  public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog() = default;

    // IDOK with a file chosen, IDCANCEL otherwise.
    virtual INT_PTR DoModal();
    // The chosen file's full path; empty before DoModal returned IDOK.
    CString GetPathName() const { return m_path; }

    const kowabi::FileDialogRequest& Request() const { return m_request; }
    // The folder to start in; without one (or with ""), the folder of the last file chosen in
    // a file dialog of this run, else the home folder.
    void SetInitialFolder(std::string folder) { m_request.initialFolder = std::move(folder); }

  private:
    kowabi::FileDialogRequest m_request;
    CWnd* m_pParentWnd;
    CString m_path;
};
