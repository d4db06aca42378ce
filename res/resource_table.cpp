// Every resource of the program, found by its number.
#include <vector>

#include "res/app_icon.h"
#include "res/messages.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace kowabi {

namespace res {
namespace {
constexpr IconPalette ToPalette(IconPaletteEntry e) {
    return {e.key, e.argb};
}
}  // namespace

// Must stay above kMainIcon: objects in one file are initialised in the order they are defined,
// and the icon takes its colours from the filled palette.
static const std::vector<IconPalette> kIconPalette = [] {
    std::vector<IconPalette> p;
    for (int i = 0; i < kAppIconPaletteSize; ++i) p.push_back(ToPalette(kAppIconPalette[i]));
    return p;
}();

const IconResource kMainIcon = {IDR_MAINFRAME, kAppIconSize, kAppIconSize, kAppIconRows,
                                kIconPalette};
}  // namespace res

namespace {
// Holds addresses only, so it does not matter whether the other files' templates are initialised
// yet. A new dialog must be listed here as well as declared in templates.h.
const DialogTemplate* const kDialogs[] = {
    &res::kMainDialog,  &res::kTextViewDialog,  &res::kNetFileDialog, &res::kNetOverwriteDialog,
    &res::kAboutDialog, &res::kQuickSaveDialog, &res::kFindDialog};
// Kept apart from the dialogs because numbers are unique only within a kind: 137 is both
// IDD_QUICK_SAVE and IDR_TEXT_VIEW_MENU.
const MenuTemplate* const kMenus[] = {&res::kMainMenu, &res::kTextViewMenu};
const IconResource* const kIcons[] = {&res::kMainIcon};
const MessageBoxLabels kBoxLabels = {res::kButtonOk, res::kButtonYes, res::kButtonNo,
                                     res::kButtonCancel};
}  // namespace

const ResourceTable& AppResources() {
    static const ResourceTable table = {kDialogs, kMenus, kIcons, &kBoxLabels};
    return table;
}

}  // namespace kowabi
