// Dialog 136, the read-only text viewer, and its menu 137.
#include "platform/resources.h"
#include "res/code_page.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace kowabi::res {

namespace {
// No horizontal scrolling: long lines wrap at the edit's right edge.
constexpr ControlTemplate kTextViewControls[] = {
    {IDC_TEXT, ControlKind::Edit, "", 0, 0, 210, 139,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY |
         ES_WANTRETURN,
     kDocumentCodePage},
};

constexpr MenuItemTemplate kTextViewFileItems[] = {
    {"E&xit", ID_FILE_EXIT},
};
constexpr MenuPopupTemplate kTextViewPopups[] = {
    {"&File", kTextViewFileItems},
};
}  // namespace

const DialogTemplate kTextViewDialog = {
    IDD_TEXT_VIEW,
    "Text View",
    0,
    0,
    210,
    139,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
        DS_SETFONT,
    0,
    IDR_TEXT_VIEW_MENU,
    "ＭＳ Ｐゴシック",
    9,
    kTextViewControls,
};

const MenuTemplate kTextViewMenu = {IDR_TEXT_VIEW_MENU, kTextViewPopups};

}  // namespace kowabi::res
