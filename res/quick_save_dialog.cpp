// Dialog 137, the confirmation of Quick Save.
#include "platform/resources.h"
#include "platform/win_types.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace kowabi::res {

namespace {
// Both fields only show: the name comes from the current file, the folder from Browse.
constexpr std::uint32_t kShownField =
    WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP;
// WS_GROUP makes each label start a new group, which ends the one before it. Arrow keys pressed on
// OK or Cancel therefore stay among the controls listed above the first label.
constexpr std::uint32_t kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP;

// Both rows end at 243 (45 + 198 for the name, 218 + 25 for Browse), inside the group box that
// ends at 3 + 244 = 247. The fields spell out kUtf8 and 0, no icon, only to reach the extended
// style, which comes last.
constexpr ControlTemplate kQuickSaveControls[] = {
    {IDOK, ControlKind::Button, "OK", 139, 43, 50, 12,
     WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, ControlKind::Button, "Cancel", 196, 43, 50, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {IDC_QUICK_SAVE_NAME, ControlKind::Edit, "", 45, 7, 198, 12, kShownField, kUtf8, 0,
     WS_EX_STATICEDGE},
    {IDC_QUICK_SAVE_FOLDER, ControlKind::Edit, "", 45, 21, 170, 12, kShownField, kUtf8, 0,
     WS_EX_STATICEDGE},
    {IDC_STATIC, ControlKind::Static, "ファイル名 :", 7, 9, 35, 8, kLabel},
    {IDC_STATIC, ControlKind::Static, "フォルダ :", 7, 24, 29, 8, kLabel},
    {IDC_STATIC, ControlKind::Static, "上記の条件で保存します.", 7, 45, 97, 8, kLabel},
    {IDC_STATIC, ControlKind::Button, "", 3, 0, 244, 37, WS_CHILD | WS_VISIBLE | BS_GROUPBOX},
    {IDC_QUICK_SAVE_BROWSE, ControlKind::Button, "Browse", 218, 22, 25, 11,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
}  // namespace

// The group box leaves 3 units on either side of the 250, so widening a row means widening the box
// and this too.
const DialogTemplate kQuickSaveDialog = {
    IDD_QUICK_SAVE,
    "Kowabi Quick Save",
    0,
    0,
    250,
    60,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    "ＭＳ Ｐゴシック",
    9,
    kQuickSaveControls,
};

}  // namespace kowabi::res
