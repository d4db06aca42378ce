// The Find box: the text to find, typed; Enter finds it from the caret on.
#include "platform/resources.h"
#include "platform/win_types.h"
#include "res/code_page.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace kowabi::res {

namespace {
constexpr ControlTemplate kFindControls[] = {
    {IDC_FIND_TEXT, ControlKind::Edit, "", 7, 7, 150, 12,
     WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kUtf8},
    {IDOK, ControlKind::Button, "Find", 164, 7, 40, 12,
     WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, ControlKind::Button, "Cancel", 164, 23, 40, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
}  // namespace

const DialogTemplate kFindDialog = {
    IDD_FIND,
    "Find",
    0,
    0,
    211,
    42,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    "ＭＳ Ｐゴシック",
    9,
    kFindControls,
};

}  // namespace kowabi::res
