// Save, Save (Hex) and Over Write: they choose the target and the form; the savers write.
#include "app/main_dlg.h"
#include "commands/file_dialog_flags.h"
#include "res/messages.h"

using namespace kowabi::res;

void CMainDlg::OnSave() {
    // Saving to an existing file replaces it without a question.
    CFileDialog dialog(FALSE, nullptr, nullptr, kFileDialogFlags, kFileFilter, this);
    dialog.SetInitialFolder(CurrentFolder());
    if (dialog.DoModal() != IDOK) return MoveCaretToTop();
    m_strFilePath = dialog.GetPathName();
    if (m_bSaveHex == 1) {
        SaveHex();
    } else {
        SavePlain();
    }
}

void CMainDlg::OnSaveHex() {
    m_bSaveHex = 1;
    OnSave();
    m_bSaveHex = 0;
}

void CMainDlg::OnOverWrite() {
    if (m_strFilePath.GetLength() == 0) return;
    if (m_bCutShort) {
        if (ConfirmCutWrite()) SavePlain();
        return;
    }
    CString question;
    question.Format(kMsgAskOverwrite, static_cast<const char*>(m_strFilePath));
    if (MessageBox(question, kCaptionOverwrite, MB_YESNO) == IDNO) return;
    SavePlain();
}
