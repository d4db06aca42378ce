// Resources as data: dialog and menu templates and icons, found by their numbers.
#pragma once

#include <cstdint>
#include <span>

namespace kowabi {

// Window styles, with the values the Win32 headers give them.
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_BORDER = 0x00800000;
constexpr std::uint32_t WS_VSCROLL = 0x00200000;
constexpr std::uint32_t WS_HSCROLL = 0x00100000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t DS_MODALFRAME = 0x80;
constexpr std::uint32_t DS_SETFONT = 0x40;
constexpr std::uint32_t WS_EX_STATICEDGE = 0x00020000;
constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
constexpr std::uint32_t ES_CENTER = 0x0001;
constexpr std::uint32_t ES_MULTILINE = 0x0004;
constexpr std::uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr std::uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr std::uint32_t ES_READONLY = 0x0800;
constexpr std::uint32_t ES_WANTRETURN = 0x1000;
constexpr std::uint32_t BS_PUSHBUTTON = 0x0000;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;
constexpr std::uint32_t BS_GROUPBOX = 0x0007;
constexpr std::uint32_t BS_TYPEMASK = 0x000F;
constexpr std::uint32_t SS_LEFT = 0x0000;
constexpr std::uint32_t SS_ICON = 0x0003;
constexpr std::uint32_t SS_WHITEFRAME = 0x0009;
constexpr std::uint32_t SS_TYPEMASK = 0x001F;
constexpr std::uint32_t SS_NOPREFIX = 0x0080;
constexpr std::uint32_t SS_SUNKEN = 0x1000;

// Text that is not the document is UTF-8; a document control names its code page.
constexpr int kUtf8 = 0;

enum class ControlKind { Edit, Button, Static };

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, cx, cy;  // dialog units
    std::uint32_t style;
    int codePage = kUtf8;
    int iconId = 0;  // the picture of an SS_ICON static
    std::uint32_t exStyle = 0;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int x, y, cx, cy;  // dialog units
    std::uint32_t style;
    std::uint32_t exStyle;
    int menuId;  // 0: none
    const char* fontName;
    int fontPointSize;
    std::span<const ControlTemplate> controls;
};

struct MenuPopupTemplate;

struct MenuItemTemplate {
    const char* text;                            // nullptr: a separator
    int command;                                 // 0 for a submenu
    const MenuPopupTemplate* submenu = nullptr;  // the items it opens, under `text`
    bool radio = false;                          // its check mark is a bullet (MFT_RADIOCHECK)
    const char* shortcut = nullptr;              // keys that choose it anywhere in the window
};

struct MenuPopupTemplate {
    const char* text;
    std::span<const MenuItemTemplate> items;
};

// Calls f for every item of `items` and of the submenus in them, in order.
template <typename F>
void ForEachMenuItem(std::span<const MenuItemTemplate> items, const F& f) {
    for (const MenuItemTemplate& item : items) {
        f(item);
        if (item.submenu != nullptr) ForEachMenuItem(item.submenu->items, f);
    }
}

struct MenuTemplate {
    int id;
    std::span<const MenuPopupTemplate> popups;
};

struct IconPalette {
    char key;
    std::uint32_t argb;  // 0: transparent
};

// A picture as rows of palette keys, top to bottom.
struct IconResource {
    int id;
    int width;
    int height;
    std::span<const char* const> rows;
    std::span<const IconPalette> palette;

    std::uint32_t Pixel(int x, int y) const;
};

// The words on the buttons of message boxes, mnemonics marked with '&'.
struct MessageBoxLabels {
    const char* ok;
    const char* yes;
    const char* no;
    const char* cancel;
};

struct ResourceTable {
    std::span<const DialogTemplate* const> dialogs;
    std::span<const MenuTemplate* const> menus;
    std::span<const IconResource* const> icons;
    // Null: the window system labels the buttons in the user's language.
    const MessageBoxLabels* boxLabels = nullptr;
};

// The program's resources; defined by the resource layer that is linked in.
const ResourceTable& AppResources();

const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);
const IconResource* FindIcon(int id);

}  // namespace kowabi
