/*
 * Finds dialogs, menus and icons by number in the linked resource table, giving the first match or
 * null.
 */
#include "platform/resources.h"

namespace kowabi {

// The position must lie inside the picture. A key missing from the palette reads as 0, which is
// transparent.
std::uint32_t IconResource::Pixel(int x, int y) const {
    const char key = rows[static_cast<size_t>(y)][x];
    for (const IconPalette& p : palette) {
        if (p.key == key) return p.argb;
    }
    return 0;
}

namespace {
template <class T>
const T* FindById(std::span<const T* const> all, int id) {
    for (const T* t : all) {
        if (t->id == id) return t;
    }
    return nullptr;
}
}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    return FindById(AppResources().dialogs, id);
}
const MenuTemplate* FindMenuTemplate(int id) {
    return FindById(AppResources().menus, id);
}
const IconResource* FindIcon(int id) {
    return FindById(AppResources().icons, id);
}

}  // namespace kowabi
