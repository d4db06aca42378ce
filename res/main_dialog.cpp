// Dialog 102, the main window, and its menu 134.
#include "platform/resources.h"
#include "res/code_page.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace kowabi::res {

namespace {
// The one edit starts at 0, 0 and has the dialog's own size of 190 by 129, so it fills the window;
// change both together. ES_WANTRETURN lets Enter start a new line instead of pressing a default
// button.
constexpr ControlTemplate kMainControls[] = {
    {IDC_TEXT, ControlKind::Edit, "", 0, 0, 190, 129,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN,
     kDocumentCodePage},
};

// A row with null text and id 0 is a separator. The letters after "&" differ within this popup,
// which is why "Next Fi&le" uses "l" while "&New" has "N"; a new row needs a free letter.
constexpr MenuItemTemplate kFileItems[] = {
    {"&New", ID_FILE_NEW},
    {nullptr, 0},
    {"&Open", ID_FILE_OPEN},
    {"&Reload", ID_FILE_RELOAD},
    {"Next Fi&le", ID_FILE_NEXT, nullptr, false, "Ctrl+PgDown"},
    {"&Previous File", ID_FILE_PREVIOUS, nullptr, false, "Ctrl+PgUp"},
    {nullptr, 0},
    {"&Save", ID_FILE_SAVE},
    {"Save (&Hex)", ID_FILE_SAVE_HEX},
    {"&Quick Save", ID_FILE_QUICK_SAVE},
    {"Over &Write", ID_FILE_OVER_WRITE},
    {"Export &Table...", ID_FILE_EXPORT_TABLE},
    {nullptr, 0},
    {"Source &View", ID_FILE_SOURCE_VIEW},
    {nullptr, 0},
    {"E&xit", ID_FILE_EXIT},
};
constexpr MenuItemTemplate kEditItems[] = {
    {"&Copy", ID_EDIT_COPY},
    {nullptr, 0},
    {"&HTML Tug Cut", ID_EDIT_HTML_TAG_CUT},
    {nullptr, 0},
    {"&Find...", ID_EDIT_FIND, nullptr, false, "Ctrl+F"},
    {"Find &Next", ID_EDIT_FIND_NEXT, nullptr, false, "F3"},
    {"Find &Previous", ID_EDIT_FIND_PREVIOUS, nullptr, false, "Shift+F3"},
};
constexpr MenuItemTemplate kNetItems[] = {
    {"&Get", ID_NET_GET},
    {"&Set", ID_NET_SET},
    {nullptr, 0},
    {"&Net Setting", ID_NET_SETTING},
};
// These four rows set the fourth field to true; the other menu rows leave it false.
constexpr MenuItemTemplate kEncodingItems[] = {
    {"Auto", ID_WINDOW_ENCODING_AUTO, nullptr, true},
    {"Shift-JIS", ID_WINDOW_ENCODING_SHIFT_JIS, nullptr, true},
    {"UTF-8", ID_WINDOW_ENCODING_UTF8, nullptr, true},
    {"EUC-JP", ID_WINDOW_ENCODING_EUC_JP, nullptr, true},
};
// Defined ahead of kWindowItems, which takes its address.
constexpr MenuPopupTemplate kEncodingPopup = {"&Encoding", kEncodingItems};
// The Encoding row has id 0 like a separator, but its text and popup pointer make it a submenu.
constexpr MenuItemTemplate kWindowItems[] = {
    {"&Read only", ID_WINDOW_READ_ONLY},
    {"&Encoding", 0, &kEncodingPopup},
    {"&Character references", ID_WINDOW_REFERENCES},
};
constexpr MenuItemTemplate kHelpItems[] = {
    {"&Help", ID_HELP_HELP},
    {nullptr, 0},
    {"&About", ID_HELP_ABOUT},
};
// Encoding is absent because it hangs under Window.
constexpr MenuPopupTemplate kMainPopups[] = {
    {"&File", kFileItems},     {"&Edit", kEditItems}, {"&Net", kNetItems},
    {"&Window", kWindowItems}, {"&Help", kHelpItems},
};
}  // namespace

// IDR_MAIN_MENU here is the id kMainMenu carries, and the two must stay equal.
const DialogTemplate kMainDialog = {
    IDD_MAIN,
    "Kowabi",
    0,
    0,
    190,
    129,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
        WS_MAXIMIZEBOX | DS_SETFONT,
    WS_EX_APPWINDOW,
    IDR_MAIN_MENU,
    "ＭＳ Ｐゴシック",
    9,
    kMainControls,
};

const MenuTemplate kMainMenu = {IDR_MAIN_MENU, kMainPopups};

}  // namespace kowabi::res
