// Open, Reload and dropped files: the three ways a file becomes the document.
#include <string>

#include "app/main_dlg.h"
#include "commands/file_dialog_flags.h"
#include "platform/drop_files.h"
#include "res/messages.h"

using namespace kowabi::res;

CMainDlg::LoadMethod CMainDlg::ChooseLoadMethod() {
    // The key's state as the command runs, sampled once.
    if ((GetKeyState(VK_SHIFT) & 0xFF00) != 0xFF00) return LoadMethod::kDecoded;
    switch (MessageBox(kMsgAskDecode, kCaptionLoadMethod, MB_YESNOCANCEL)) {
        case IDYES:
            return LoadMethod::kDecoded;
        case IDNO:
            return LoadMethod::kPlain;
        default:
            return LoadMethod::kNone;
    }
}

void CMainDlg::Load(LoadMethod method) {
    if (method == LoadMethod::kDecoded) LoadDecoded();
    if (method == LoadMethod::kPlain) LoadPlain();
}

void CMainDlg::OnOpen() {
    if (!SaveChangesFirst()) return;
    CFileDialog dialog(TRUE, nullptr, nullptr, kFileDialogFlags, kFileFilter, this);
    dialog.SetInitialFolder(CurrentFolder());
    // The question comes before the file dialog, and its Cancel shows no dialog at all.
    const LoadMethod method = ChooseLoadMethod();
    if (method == LoadMethod::kNone) return;
    if (dialog.DoModal() == IDOK) {
        m_strFilePath = dialog.GetPathName();
        Load(method);
    }
    MoveCaretToTop();
}

void CMainDlg::OnReload() {
    if (m_strFilePath.GetLength() == 0) return;
    if (!SaveChangesFirst()) return;
    const LoadMethod method = ChooseLoadMethod();
    if (method == LoadMethod::kNone) return;
    Load(method);
    MoveCaretToTop();
}

// A dropped path holding a NUL byte (a "%00" in its address) names no file: the part before the
// NUL would be another one. Refused as a file that cannot be opened; the current file stays.
void CMainDlg::ReportDroppedNul(std::string path) {
    for (std::size_t at = path.find('\0'); at != std::string::npos; at = path.find('\0', at))
        path.replace(at, 1, "%00");
    CString message;
    message.Format(kowabi::res::kMsgCannotOpen, path.c_str());
    MessageBox(message, nullptr, MB_OK);
}

void CMainDlg::OnDropFiles(HDROP drop) {
    // Only the first file counts, taken whole: a path cut short could name another file, which
    // a later Over Write would then write over.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    std::string path;
    if (count > 0) {
        path.resize(DragQueryFile(drop, 0, nullptr, 0) + 1);
        path.resize(DragQueryFile(drop, 0, path.data(), static_cast<UINT>(path.size())));
    }
    DragFinish(drop);
    if (path.empty()) return;
    if (path.find('\0') != std::string::npos) return ReportDroppedNul(path);
    // Saving the changes writes the file they belong to, before the dropped one is current.
    if (!SaveChangesFirst()) return;
    m_strFilePath = path.c_str();
    // The path is the current one from here on, also when the question is cancelled; the caret
    // stays where the load leaves it.
    Load(ChooseLoadMethod());
}
