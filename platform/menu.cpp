/*
 * Holds its own copy of each item's text and state, filled from the template, and answers queries
 * from that copy without asking the peer. Changes build a new Item and go through Apply, which
 * updates the copy and the peer together so that the two agree.
 */
#include "platform/menu.h"

CMenu::CMenu(kowabi::WindowPeer* peer, const kowabi::MenuTemplate& menu) : m_peer(peer) {
    for (const kowabi::MenuPopupTemplate& popup : menu.popups) {
        kowabi::ForEachMenuItem(popup.items, [this](const kowabi::MenuItemTemplate& item) {
            // Entries without text and those that open a submenu are not kept, so a change aimed
            // at them finds nothing and returns FALSE.
            if (item.text != nullptr && item.submenu == nullptr)
                m_items[item.command] = Item{item.text};
        });
    }
}

// The item must not be a reference into m_items, because the erase could destroy it before it is
// stored; the callers pass copies.
void CMenu::Apply(int oldId, int newId, const Item& item) {
    if (oldId != newId) m_items.erase(oldId);
    m_items[newId] = item;
    m_peer->SetMenuItem(oldId, newId, item.text, item.checked, item.grayed);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR newId, LPCTSTR newText) {
    if (flags & MF_BYPOSITION) return FALSE;  // the program changes items by command only
    const auto it = m_items.find(static_cast<int>(position));
    if (it == m_items.end()) return FALSE;
    Item item = it->second;
    if (newText != nullptr) item.text = newText;
    // Both states are replaced, not added to: flags without MF_CHECKED uncheck the item. Only a
    // null text keeps the old value.
    item.checked = (flags & MF_CHECKED) != 0;
    item.grayed = (flags & MF_GRAYED) != 0;
    Apply(static_cast<int>(position), static_cast<int>(newId), item);
    return TRUE;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT id, UINT flags) {
    if ((flags & MF_BYPOSITION) || id < first || id > last) return FALSE;
    if (m_items.find(static_cast<int>(id)) == m_items.end()) return FALSE;
    // Gaps in the range are skipped, so commands need not be consecutive.
    for (UINT command = first; command <= last; ++command) {
        const auto it = m_items.find(static_cast<int>(command));
        if (it == m_items.end()) continue;
        Item item = it->second;
        item.checked = command == id;
        Apply(static_cast<int>(command), static_cast<int>(command), item);
    }
    return TRUE;
}

BOOL CMenu::CheckMenuItem(UINT id, UINT check) {
    const auto it = m_items.find(static_cast<int>(id));
    if (it == m_items.end()) return FALSE;
    Item item = it->second;
    item.checked = (check & MF_CHECKED) != 0;
    Apply(static_cast<int>(id), static_cast<int>(id), item);
    return TRUE;
}

UINT CMenu::GetMenuState(UINT id, UINT) const {
    const auto it = m_items.find(static_cast<int>(id));
    if (it == m_items.end()) return 0xFFFFFFFF;
    return (it->second.checked ? MF_CHECKED : 0) | (it->second.grayed ? MF_GRAYED : 0);
}

std::string CMenu::GetMenuString(UINT id) const {
    const auto it = m_items.find(static_cast<int>(id));
    return it == m_items.end() ? std::string() : it->second.text;
}
