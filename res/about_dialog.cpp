// Dialog 100, the about box.
#include "platform/resources.h"

#ifndef KOWABI_VERSION
// Used when the build defines no version. It must be a string literal, because the control table
// joins it to the text before it at compile time: the fallback reads "Kowabi for Linux version
// unknown".
#define KOWABI_VERSION "unknown"
#endif
#include "platform/win_types.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace kowabi::res {

namespace {
// Shared by the two separators, each 133 wide and 1 high, at y 34 and 64. Starting at x 7 they end
// at 140, which leaves the same margin of 7 on the right.
constexpr std::uint32_t kSeparator = WS_CHILD | WS_VISIBLE | SS_WHITEFRAME | SS_SUNKEN;

// The build stamp sits below the second separator: greyed, centred, without a frame, and
// out of reach of the focus and the keyboard.
constexpr ControlTemplate kAboutControls[] = {
    {IDC_STATIC, ControlKind::Static, "", 7, 7, 18, 20, WS_CHILD | WS_VISIBLE | SS_ICON, kUtf8,
     IDR_MAINFRAME},
    {IDC_STATIC, ControlKind::Static, "Kowabi for Linux version " KOWABI_VERSION, 30, 9, 110, 8,
     WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
    {IDC_STATIC, ControlKind::Static, "(C) 2026 The Kowabi developers", 30, 21, 110, 8,
     WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDOK, ControlKind::Button, "OK", 90, 86, 50, 12,
     WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDC_STATIC, ControlKind::Static, "", 7, 34, 133, 1, kSeparator},
    {IDC_STATIC, ControlKind::Static, "https://kowabi.example.org/", 7, 39, 115, 8,
     WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDC_STATIC, ControlKind::Static, "kowabi@example.org", 7, 51, 75, 8,
     WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDC_BUILD_STAMP, ControlKind::Edit, "", 7, 70, 133, 12,
     WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_CENTER | ES_AUTOHSCROLL | ES_READONLY | WS_DISABLED |
         WS_TABSTOP},
    {IDC_STATIC, ControlKind::Static, "", 7, 64, 133, 1, kSeparator},
};
}  // namespace

// The size follows from the controls: the OK button ends at 86 + 12 = 98, and 7 more make the
// height of 105. Moving the lowest control means changing the height too.
const DialogTemplate kAboutDialog = {
    IDD_ABOUTBOX,
    "About Kowabi for Linux",
    0,
    0,
    147,
    105,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    "ＭＳ Ｐゴシック",
    9,
    kAboutControls,
};

}  // namespace kowabi::res
