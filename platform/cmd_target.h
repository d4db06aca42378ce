// The root of every class with a message map.
#pragma once

#include "platform/message_map.h"

class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

    // The entry of this object's map chain for the message (and command id), or null.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT id) const;
    // Runs the command's handler; false when no map of the chain has one.
    bool OnCmdMsg(UINT id);

  protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
