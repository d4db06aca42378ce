/*
 * Keeps no copy of the title: the window's caption holds it, mark included. Setting a title adds
 * the mark if the edit reports a modified text; a refresh strips it, asks the edit again and
 * rewrites the caption only if it differs.
 */
#include "app/main_title.h"

#include <string>

#include "platform/win_app.h"
#include "platform/wnd.h"
#include "res/resource_ids.h"

namespace {

constexpr char kChangedMark = '*';  // no title of the program begins with it otherwise

// Without an edit the text counts as unchanged.
std::string Marked(CWnd& main, const std::string& base) {
    CWnd* edit = main.GetDlgItem(IDC_TEXT);
    const bool changed = edit != nullptr && edit->SendMessage(EM_GETMODIFY) != 0;
    return changed ? kChangedMark + base : base;
}

}  // namespace

void SetMainTitle(CString title) {
    SetMainTitle(static_cast<const char*>(title));
}

void SetMainTitle(const char* title) {
    if (CWnd* main = AfxGetMainWnd()) main->SetWindowText(Marked(*main, title).c_str());
}

CString MainTitleBase() {
    CString title;
    if (CWnd* main = AfxGetMainWnd()) main->GetWindowText(title);
    const std::string& shown = title.str();
    // One mark comes off, "*a.txt" giving "a.txt"; otherwise a refresh would mark a marked title
    // again.
    if (!shown.empty() && shown[0] == kChangedMark) return shown.substr(1).c_str();
    return title;
}

void RefreshMainTitle() {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr) return;
    CString shown;
    main->GetWindowText(shown);
    const std::string title = Marked(*main, MainTitleBase().str());
    if (shown.str() != title) main->SetWindowText(title.c_str());
}
