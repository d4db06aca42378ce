// The code page the document is shown in: detected from its bytes at every load, or the one
// the user fixed under Window > Encoding (kept in the profile, used for every later load
// until Auto). The document stays bytes whichever page shows it.
#include <string>

#include "app/main_dlg.h"
#include "convert/charset_detect.h"
#include "platform/win_app.h"
#include "res/messages.h"

using namespace kowabi::res;

namespace {

constexpr int kAuto = 0;

struct EncodingItem {
    int command;
    int encoding;
    const char* stored;  // the profile's value
    const char* name;    // as the menu names it
};
constexpr EncodingItem kEncodings[] = {
    {ID_WINDOW_ENCODING_AUTO, kAuto, "auto", "Auto"},
    {ID_WINDOW_ENCODING_SHIFT_JIS, kowabi::kCodePageShiftJis, "932", "Shift-JIS"},
    {ID_WINDOW_ENCODING_UTF8, kowabi::kCodePageUtf8, "65001", "UTF-8"},
    {ID_WINDOW_ENCODING_EUC_JP, kowabi::kCodePageEucJp, "20932", "EUC-JP"},
};

// "Auto", with the page it found in the document when it is Auto that shows one.
std::string AutoText(bool found, int codePage) {
    std::string text = kEncodings[0].name;
    for (const EncodingItem& item : kEncodings) {
        if (found && item.encoding == codePage) text += std::string(" (") + item.name + ")";
    }
    return text;
}

}  // namespace

int CMainDlg::Encoding() {
    if (m_nEncoding >= 0) return m_nEncoding;
    m_nEncoding = kAuto;  // a value that names none of them is Auto too
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return m_nEncoding;
    const CString stored = app->GetProfileString(kSection, kKeyEncoding, "auto");
    for (const EncodingItem& item : kEncodings) {
        if (stored.str() == item.stored) m_nEncoding = item.encoding;
    }
    return m_nEncoding;
}

int CMainDlg::CodePageFor(const CString& text) {
    const int fixed = Encoding();
    return fixed != kAuto ? fixed : kowabi::DetectCodePage(text.str());
}

void CMainDlg::ShowText() {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit == nullptr) return;
    m_nCodePage = CodePageFor(m_strText);
    // The page first: the text then goes in once, in it, with the caret at its start.
    SetEditCodePage(edit);
    edit->SetWindowText(m_strText);
    if (m_aids.shown) edit->SendMessage(EM_SETREADINGAIDS, 0, reinterpret_cast<LPARAM>(&m_aids));
    CheckEncoding();
}

// A window that starts with no document: what is typed is in the page fixed, if any.
void CMainDlg::ShowEmpty() {
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit == nullptr) return;
    m_nCodePage = CodePageFor(m_strText);
    SetEditCodePage(edit);
}

void CMainDlg::CheckEncoding() {
    CMenu* menu = GetMenu();
    if (menu == nullptr) return;
    // Auto names what it found, updated before the check marks, which a new text clears.
    const bool automatic = Encoding() == kAuto;
    const std::string text = AutoText(automatic && !m_strText.IsEmpty(), m_nCodePage);
    if (menu->GetMenuString(ID_WINDOW_ENCODING_AUTO) != text)
        menu->ModifyMenu(ID_WINDOW_ENCODING_AUTO, MF_BYCOMMAND | MF_STRING, ID_WINDOW_ENCODING_AUTO,
                         text.c_str());
    for (const EncodingItem& item : kEncodings) {
        if (item.encoding == Encoding())
            menu->CheckMenuRadioItem(ID_WINDOW_ENCODING_AUTO, ID_WINDOW_ENCODING_EUC_JP,
                                     item.command, MF_BYCOMMAND);
    }
}

// The same bytes shown again in the page chosen (Auto: the one detected in them), with the
// edits made so far and the caret where it was; characters typed that the old page could not
// hold stay themselves (the edit keeps them). The choice is stored at once.
void CMainDlg::ChooseEncoding(int encoding) {
    m_nEncoding = encoding;
    for (const EncodingItem& item : kEncodings) {
        if (item.encoding == encoding && AfxGetApp() != nullptr)
            AfxGetApp()->WriteProfileString(kSection, kKeyEncoding, item.stored);
    }
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (edit != nullptr) {
        CString text;
        edit->GetWindowText(text);
        m_nCodePage = CodePageFor(text);
        SetEditCodePage(edit);
    }
    CheckEncoding();
}

void CMainDlg::SetEditCodePage(CWnd* edit) {
    edit->SendMessage(EM_SETCODEPAGE, static_cast<WPARAM>(m_nCodePage),
                      static_cast<LPARAM>(m_bReferences));
}

void CMainDlg::OnEncodingAuto() {
    ChooseEncoding(kAuto);
}
void CMainDlg::OnEncodingShiftJis() {
    ChooseEncoding(kowabi::kCodePageShiftJis);
}
void CMainDlg::OnEncodingUtf8() {
    ChooseEncoding(kowabi::kCodePageUtf8);
}
void CMainDlg::OnEncodingEucJp() {
    ChooseEncoding(kowabi::kCodePageEucJp);
}
