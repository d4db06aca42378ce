// Work is not dropped without a question: Exit, Close, New, Open, Reload, a drop and Net Get
// first offer a changed text for saving to the document's own file.
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "commands/file_dialog_flags.h"
#include "res/messages.h"
#include "res/save_changes_texts.h"

using namespace kowabi::res;

// A window in read-only mode holds nothing the user typed since it went read-only, and asks
// nothing, as before.
bool CMainDlg::TextChanged() {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit == nullptr || !m_bShown || m_bReadOnly) return false;
    return edit->SendMessage(EM_GETMODIFY) != 0;
}

bool CMainDlg::SaveChangesFirst() {
    if (!TextChanged()) return true;
    CString question = kMsgAskSaveChangesNoFile;
    if (!m_strFilePath.IsEmpty())
        question.Format(kMsgAskSaveChanges, static_cast<const char*>(m_strFilePath));
    switch (MessageBox(question, kCaptionSaveChanges, MB_YESNOCANCEL)) {
        case IDYES:
            return SaveOwnFile();
        case IDNO:
            return true;
        default:
            return false;
    }
}

// As Over Write writes, without its question; with no file yet, as Save asks for one. Only a
// write that reached the disk lets the command go on.
bool CMainDlg::SaveOwnFile() {
    if (m_strFilePath.IsEmpty()) {
        CFileDialog dialog(FALSE, nullptr, nullptr, kFileDialogFlags, kFileFilter, this);
        dialog.SetInitialFolder(CurrentFolder());
        if (dialog.DoModal() != IDOK) return false;
        m_strFilePath = dialog.GetPathName();
    } else if (m_bCutShort && !ConfirmCutWrite()) {
        return false;
    }
    SavePlain();
    CWnd* edit = GetDlgItem(IDC_TEXT);
    return edit == nullptr || edit->SendMessage(EM_GETMODIFY) == 0;
}

// Writing a text that a load cut short replaces the whole file by its start.
bool CMainDlg::ConfirmCutWrite() {
    CString question;
    question.Format(kMsgAskOverwriteCut, static_cast<const char*>(m_strFilePath));
    return MessageBox(question, kCaptionOverwrite, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void CMainDlg::OwnFileWritten() {
    if (m_nBorrowedPath != 0) return;  // Quick Save and Net Set write other files
    m_bCutShort = 0;
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->SendMessage(EM_SETMODIFY, FALSE);
}

void CMainDlg::OnTextModifyChange() {
    RefreshMainTitle();
}

// E&xit; the close box comes through OnSysCommand.
void CMainDlg::OnOK() {
    if (!SaveChangesFirst()) return;
    RememberPlacement();
    CDialog::OnOK();
}
