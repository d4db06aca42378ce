// Next File and Previous File: the files of the current file's folder in turn, decoded.
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "platform/files/folder_neighbours.h"
#include "platform/message_beep.h"
#include "res/messages.h"

void CMainDlg::OpenNeighbour(int step) {
    const std::string next =
        m_strFilePath.IsEmpty() ? std::string() : kowabi::NeighbourFile(m_strFilePath.str(), step);
    if (next.empty()) {
        MessageBeep(MB_OK);  // the last file (or the first): nothing to move to
        return;
    }
    if (!SaveChangesFirst()) return;
    m_strFilePath = next.c_str();
    if (!DecodeCurrentFile()) ShowUnreadFile();
    MoveCaretToTop();
}

// The walk has moved on to a file it could not read (and goes on past it from there): the window
// shows that file as a start with it does, empty under its name, so that no command writes one
// file with another's text.
void CMainDlg::ShowUnreadFile() {
    ShowText();  // the failed load has emptied the text and its aids
    ShowFileTitle(m_strFilePath);
}

void CMainDlg::OnNextFile() {
    OpenNeighbour(+1);
}

void CMainDlg::OnPreviousFile() {
    OpenNeighbour(-1);
}
