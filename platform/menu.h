// A window's menu bar: it mirrors the state of every item and passes changes to the peer.
#pragma once

#include <map>
#include <string>

#include "platform/backend.h"
#include "platform/win_types.h"

class CMenu {
  public:
    CMenu(kowabi::WindowPeer* peer, const kowabi::MenuTemplate& menu);

    // By command only (MF_BYCOMMAND); MF_CHECKED and MF_GRAYED set the item's state.
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR newId = 0, LPCTSTR newText = nullptr);
    BOOL CheckMenuItem(UINT id, UINT check);
    // Checks `id` and unchecks every other item whose command lies in first..last.
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT id, UINT flags);
    // MF_CHECKED / MF_GRAYED of the item, or 0xFFFFFFFF when there is no such item.
    UINT GetMenuState(UINT id, UINT flags) const;
    std::string GetMenuString(UINT id) const;

  private:
    struct Item {
        std::string text;
        bool checked = false;
        bool grayed = false;
    };
    void Apply(int oldId, int newId, const Item& item);

    kowabi::WindowPeer* m_peer;
    std::map<int, Item> m_items;
};
