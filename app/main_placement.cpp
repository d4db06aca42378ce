// Where the main window opens: where it was left, or a size for a screenful of form fields.
#include <algorithm>

#include "app/main_dlg.h"
#include "app/window_rect.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "res/messages.h"

using namespace kowabi::res;

namespace {
// A dialog unit is a quarter of the font's average character wide, an eighth of a line high.
constexpr int kColumns = 80;
constexpr int kLines = 25;
// The edit's border, scroll bar and margins, in average characters and lines.
constexpr int kEditColumns = 3;
constexpr int kEditLines = 1;

RECT VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

int Width(const RECT& r) {
    return r.right - r.left;
}

int Height(const RECT& r) {
    return r.bottom - r.top;
}
}  // namespace

void CMainDlg::PlaceWindow() {
    const kowabi::DialogTemplate* dialog = kowabi::FindDialogTemplate(IDD_MAIN);
    const RECT screen = VirtualScreen();
    if (dialog == nullptr || Width(screen) <= 0 || Height(screen) <= 0) return;
    RECT window;
    RECT client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int minWidth = Width(window);
    const int minHeight = Height(window);
    const CString stored = AfxGetApp()->GetProfileString(kSection, kKeyWindow, "");
    const std::optional<RECT> kept = kowabi::ParseWindowRect(static_cast<const char*>(stored));
    RECT target;
    if (kept && kowabi::IsReachable(*kept, screen)) {
        target = *kept;
    } else {
        // The client area is the template's size in dialog units: that gives the font's measure.
        const int column = (Width(client) * 4 + dialog->cx / 2) / dialog->cx;
        const int line = (Height(client) * 8 + dialog->cy / 2) / dialog->cy;
        const int width = (kColumns + kEditColumns) * column + minWidth - Width(client);
        const int height = (kLines + kEditLines) * line + minHeight - Height(client);
        target = kowabi::CentredOn(screen, std::min(width, Width(screen)),
                                   std::min(height, Height(screen)));
    }
    target = kowabi::AtLeast(target, minWidth, minHeight);
    MoveWindow(target.left, target.top, Width(target), Height(target), FALSE);
}

void CMainDlg::RememberPlacement() {
    // A minimised window's rectangle says nothing of where it is restored to.
    if (IsIconic()) return;
    RECT window;
    GetWindowRect(&window);
    if (Width(window) > 0 && Height(window) > 0) m_strWindowRect = kowabi::FormatWindowRect(window);
}
