/*
 * Finds a command's handler by walking the chain of message maps from the object's own map towards
 * the root map here, whose null base getter ends the walk.
 */
#include "platform/cmd_target.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // The entry with a null thunk ends each table. The first match wins, so a derived class's
        // entry hides its base's.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfnThunk != nullptr; ++e) {
            if (e->nMessage == message && e->nID == id) return e;
        }
    }
    return nullptr;
}

bool CCmdTarget::OnCmdMsg(UINT id) {
    const AFX_MSGMAP_ENTRY* e = FindEntry(WM_COMMAND, id);
    if (e == nullptr) return false;
    e->pfnThunk(this, id, 0);
    return true;
}
