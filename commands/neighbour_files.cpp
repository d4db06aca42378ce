// Next File and Previous File: the files of the current file's folder in turn, decoded.
#include "app/main_dlg.h"
#include "platform/files/folder_neighbours.h"
#include "platform/message_beep.h"

void CMainDlg::OpenNeighbour(int step) {
    const std::string next =
        m_strFilePath.IsEmpty() ? std::string() : kowabi::NeighbourFile(m_strFilePath.str(), step);
    if (next.empty()) {
        MessageBeep(MB_OK);  // the last file (or the first): nothing to move to
        return;
    }
    if (!SaveChangesFirst()) return;
    m_strFilePath = next.c_str();
    Load(LoadMethod::kDecoded);
    MoveCaretToTop();
}

void CMainDlg::OnNextFile() {
    OpenNeighbour(+1);
}

void CMainDlg::OnPreviousFile() {
    OpenNeighbour(-1);
}
