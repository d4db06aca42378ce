// Dialogs 138 and 139 of the network clipboard: the file's path, and the question asked
// before its content is replaced.
#include "platform/resources.h"
#include "platform/win_types.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace kowabi::res {

namespace {
// Both dialogs share this style. Without WS_THICKFRAME the user cannot resize them, so the fixed
// positions in the tables hold; DS_SETFONT goes with the font name and size each template gives.
constexpr std::uint32_t kNetDialogStyle =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// IDOK is the default button, so Enter in the path field accepts, and Escape arrives as IDCANCEL.
// ES_AUTOHSCROLL lets a path run on past the 205 units shown.
constexpr ControlTemplate kNetFileControls[] = {
    {IDOK, ControlKind::Button, "OK", 159, 30, 50, 12,
     WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ", 217, 30, 50, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {IDC_TEXT, ControlKind::Edit, "", 7, 7, 205, 12,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {IDC_NET_BROWSE, ControlKind::Button, "Browse", 217, 7, 50, 12,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};

// No control 1 or 2: Enter presses the focused button, Escape is the dialog's Cancel.
constexpr ControlTemplate kNetOverwriteControls[] = {
    {IDC_NET_OK, ControlKind::Button, "OK", 7, 56, 50, 14,
     WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_NET_CANCEL, ControlKind::Button, "ｷｬﾝｾﾙ", 63, 56, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP},
    {IDC_STATIC, ControlKind::Static, "", 7, 7, 18, 21, WS_CHILD | WS_VISIBLE | SS_ICON, kUtf8,
     IDR_MAINFRAME},
    {IDC_STATIC, ControlKind::Static,
     "ﾈｯﾄﾜｰｸ  ｸﾘｯﾌﾟﾎﾞｰﾄﾞにﾃﾞｰﾀが存在します.\n転送するとﾃﾞｰﾀが上書きされます.", 32, 9, 135, 19,
     WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDC_STATIC, ControlKind::Static, "データを転送しますか?", 7, 40, 93, 9,
     WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDC_STATIC, ControlKind::Static, "", 7, 32, 173, 1,
     WS_CHILD | WS_VISIBLE | SS_WHITEFRAME | SS_SUNKEN},
    {IDC_NET_VIEW, ControlKind::Button, "Browse", 120, 56, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
}  // namespace

// Sizes are in dialog units, which scale with the font, so another font or size moves the whole
// layout. The controls keep a margin of 7: 217 + 50 = 267 of 274 across, 30 + 12 = 42 of 49 down.
const DialogTemplate kNetFileDialog = {
    IDD_NET_FILE,
    "ネットワーク・クリップボード用ファイルの設定",
    0,
    0,
    274,
    49,
    kNetDialogStyle,
    0,
    0,
    "ＭＳ Ｐゴシック",
    9,
    kNetFileControls,
};

// The second 0 after the style means no menu; dialog 136 gives its menu's number there. The
// buttons end at 56 + 14 = 70 of 77.
const DialogTemplate kNetOverwriteDialog = {
    IDD_NET_OVERWRITE,
    "OverWrite NetClipbord",
    0,
    0,
    187,
    77,
    kNetDialogStyle,
    0,
    0,
    "ＭＳ Ｐゴシック",
    9,
    kNetOverwriteControls,
};

}  // namespace kowabi::res
