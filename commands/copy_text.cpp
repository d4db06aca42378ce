// Copy: the edit's text on the system clipboard as CF_TEXT, also when it is empty.
#include <cstring>

#include "app/main_dlg.h"
#include "platform/clipboard.h"
#include "res/messages.h"

using namespace kowabi::res;

void CMainDlg::OnCopy() {
    if (!OpenClipboard(m_hWnd)) {
        MessageBox(kMsgCannotOpenClipboard, nullptr, MB_OK);
        return;
    }
    kowabi::UnheldCharacters unheld;
    if (CWnd* edit = GetDlgItem(IDC_TEXT)) edit->GetWindowText(m_strText, unheld);
    // The clipboard's copy would go from the OEM to the ANSI code page; this platform has no
    // OEM code page, so the copy is the text as it stands.
    const CString copy = m_strText;
    const std::size_t size = static_cast<std::size_t>(copy.GetLength()) + 1;
    // Without memory the clipboard is closed unchanged, and nothing is said.
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size)) {
        std::memcpy(GlobalLock(block), static_cast<const char*>(copy), size);
        EmptyClipboard();
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
        // Other programs get the text as the window shows it, in its own code page.
        SetClipboardTextCodePage(m_nCodePage, m_bReferences);
        SetClipboardTextUnheld(unheld);
    }
    CloseClipboard();
}
