// The resource table of the test program; res/ is not linked into it.
#include "test_resources.h"

#include "platform/resources.h"
#include "platform/win_types.h"

namespace kowabi {

namespace {
using namespace kowabi::testing;

constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// The entries stand in tab order. Both multi-line edits share the same style but for
// ES_WANTRETURN, so a test can tell Enter kept by kNotes from Enter that kMemo leaves to the
// dialog and its default button, kApply.
constexpr ControlTemplate kFormControls[] = {
    {kLabel, ControlKind::Static, "Notes:", 4, 4, 40, 8, kChild},
    {kNotes, ControlKind::Edit, "", 4, 14, 120, 40,
     kChild | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN},
    {kMemo, ControlKind::Edit, "", 4, 58, 120, 20, kChild | WS_BORDER | WS_TABSTOP | ES_MULTILINE},
    {kName, ControlKind::Edit, "anonymous", 4, 82, 120, 12, kChild | WS_BORDER | WS_TABSTOP},
    {kApply, ControlKind::Button, "&Apply", 130, 4, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDOK, ControlKind::Button, "OK", 130, 22, 50, 14, kChild | WS_TABSTOP},
    {IDCANCEL, ControlKind::Button, "Cancel", 130, 40, 50, 14, kChild | WS_TABSTOP},
};

// Used by both kPlain and kVisible, so a change here reaches two dialogs.
constexpr ControlTemplate kPlainControls[] = {
    {IDOK, ControlKind::Button, "OK", 10, 10, 50, 14, kChild | WS_TABSTOP},
    {IDCANCEL, ControlKind::Button, "Cancel", 70, 10, 50, 14, kChild | WS_TABSTOP},
};

constexpr std::uint32_t kDocumentStyle =
    kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN;
// The trailing 932 is the code page of the two edits; entries that leave it out get the member's
// default. The viewer differs from the document in place and in ES_READONLY.
constexpr ControlTemplate kDocumentControls[] = {
    {kDocument, ControlKind::Edit, "", 4, 4, 120, 40, kDocumentStyle, 932},
    {kViewer, ControlKind::Edit, "", 4, 48, 120, 40, kDocumentStyle | ES_READONLY, 932},
    {IDOK, ControlKind::Button, "OK", 130, 4, 50, 14, kChild | WS_TABSTOP},
    {IDCANCEL, ControlKind::Button, "Cancel", 130, 22, 50, 14, kChild | WS_TABSTOP},
};

constexpr std::uint32_t kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Every test dialog sits at the origin in a 9-point font and has no extended style.
constexpr DialogTemplate Dialog(int id, const char* caption, int cx, int cy, std::uint32_t style,
                                int menuId, std::span<const ControlTemplate> controls) {
    // The first two zeros are the position, the one after the style is the extended style.
    return {id, caption, 0, 0, cx, cy, style, 0, menuId, "Sans", 9, controls};
}

// MessageTest expects these 200 x 100 units to arrive as a first size of 300 x 150, so a new size
// here changes its trace. Without WS_VISIBLE in kFrame, this template differs from kVisible in
// style as well as in controls.
const DialogTemplate kForm =
    Dialog(kFormDialog, "Form", 200, 100, kFrame, kFormMenu, kFormControls);
// Menu number 0 means the dialog has no menu.
const DialogTemplate kPlain = Dialog(kPlainDialog, "Plain", 130, 34, kFrame, 0, kPlainControls);
const DialogTemplate kVisible =
    Dialog(kVisibleDialog, "Visible", 130, 34, kFrame | WS_VISIBLE, kFormMenu, kPlainControls);

constexpr MenuItemTemplate kFileItems[] = {{"&Open", kMenuOpen}, {nullptr, 0}};
constexpr MenuItemTemplate kChoiceItems[] = {{"&One", kChoiceOne, nullptr, true},
                                             {"&Two", kChoiceTwo, nullptr, true}};
// The popup is defined ahead of kWindowItems because "&Choice" there points to it; that item
// carries command 0, since it opens a submenu instead of sending a command.
constexpr MenuPopupTemplate kChoicePopup = {"&Choice", kChoiceItems};
constexpr MenuItemTemplate kWindowItems[] = {{"&Read only", kMenuReadOnly},
                                             {"&Choice", 0, &kChoicePopup}};
// The commands the tests send: a script chooses them as a person would, from the menu.
constexpr MenuItemTemplate kTestItems[] = {
    {"&Quit", kQuit},       {"&App command", kAppCommand},   {"&Derived", kDerivedCommand},
    {"&Inner", kOpenInner}, {"Accept &drops", kAcceptDrops}, {"&Unknown", kUnknownCommand}};
constexpr MenuPopupTemplate kPopups[] = {
    {"&File", kFileItems}, {"&Window", kWindowItems}, {"&Test", kTestItems}};
const MenuTemplate kMenu = {kFormMenu, kPopups};

const DialogTemplate kDocuments =
    Dialog(kDocumentDialog, "Document", 190, 96, kFrame | WS_VISIBLE, kFormMenu, kDocumentControls);

// A template is part of the table when it is listed here; defining it above is not enough.
const DialogTemplate* const kDialogs[] = {&kForm, &kPlain, &kVisible, &kDocuments};
const MenuTemplate* const kMenus[] = {&kMenu};
}  // namespace

// The table is built on the first call, so a caller that runs during static initialisation still
// gets a finished one. The reference stays valid until the program ends.
const ResourceTable& AppResources() {
    static const ResourceTable table = {kDialogs, kMenus, {}};
    return table;
}

}  // namespace kowabi
