// The Find box: the text to find, typed; Enter finds it from the caret on.
#include "platform/resources.h"
#include "platform/win_types.h"
#include "res/code_page.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace kowabi::res {

namespace {
constexpr ControlTemplate kFindControls[] = {
    // The label comes just before the edit, so its mnemonic takes the focus there.
    {IDC_STATIC, ControlKind::Static, "検索する文字列(&N):", 7, 9, 66, 8,
     WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDC_FIND_TEXT, ControlKind::Edit, "", 75, 7, 130, 12,
     WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kUtf8},
    {IDOK, ControlKind::Button, "次を検索(&F)", 212, 7, 50, 14,
     WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, ControlKind::Button, "キャンセル", 212, 24, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
}  // namespace

const DialogTemplate kFindDialog = {
    IDD_FIND,
    "検索",
    0,
    0,
    269,
    45,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    "ＭＳ Ｐゴシック",
    9,
    kFindControls,
};

}  // namespace kowabi::res
