// Quick Save: the text written into the quick-save folder under the current file's name.
#include "app/main_dlg.h"
#include "dialogs/quick_save_dlg.h"

namespace {

// The folder, a '/' and the name; a folder that ends in a separator gets no second one.
// A '\' counts as one too, so a folder stored by another system still works.
CString QuickSaveTarget(const CString& folder, const CString& name) {
    const int length = folder.GetLength();
    const char last = length > 0 ? folder[length - 1] : '\0';
    if (last == '/' || last == '\\') return folder + name;
    return folder + "/" + name;
}

}  // namespace

void CMainDlg::OnQuickSave() {
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->GetWindowText(m_strText);
    if (m_strText.IsEmpty() && m_strFilePath.IsEmpty()) return;

    CQuickSaveDlg dialog;
    dialog.m_strFileName = GetDisplayName(m_strFilePath);
    dialog.m_strFolder = m_strDefaultFolder;
    if (dialog.DoModal() != IDOK) return;

    // The current file stays the one that was opened: the save is pointed elsewhere for
    // this one call.
    const CString current = m_strFilePath;
    m_strFilePath = QuickSaveTarget(dialog.m_strFolder, dialog.m_strFileName);
    ++m_nBorrowedPath;
    SavePlain();
    --m_nBorrowedPath;
    m_strDefaultFolder = dialog.m_strFolder;
    m_strFilePath = current;
}
