// New: empties the window and forgets the current file, after a question.
#include "app/main_dlg.h"
#include "app/main_title.h"
#include "res/messages.h"

using namespace kowabi::res;

void CMainDlg::OnNew() {
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->GetWindowText(m_strText);
    // An empty window with a current file (an empty file was opened) is still asked about.
    if (m_strText.IsEmpty() && m_strFilePath.IsEmpty()) return;
    // A changed text's question stands for New's own: its Yes and No both mean go on.
    if (TextChanged()) {
        if (!SaveChangesFirst()) return;
    } else if (MessageBox(kMsgAskNew, kCaptionNew, MB_YESNO) == IDNO) {
        return;
    }
    m_strFilePath = "";
    m_bCutShort = 0;
    m_aids = {};
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->SetWindowText("");
    SetMainTitle(kTitleApp);
}
