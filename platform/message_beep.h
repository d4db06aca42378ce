// MessageBeep: the desktop's warning sound.
#pragma once

#include "platform/win_types.h"

BOOL MessageBeep(UINT type);
