/*
 * Forwards the beep to the current backend, ignoring the requested sound type.
 */
#include "platform/message_beep.h"

#include "platform/backend.h"

BOOL MessageBeep(UINT /*type*/) {
    kowabi::CurrentBackend().Beep();
    return TRUE;
}
