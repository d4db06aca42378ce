// The quick-save folder when the profile names none.
#pragma once

#include "platform/cstring.h"

// $TEMP, else $TMPDIR, else /tmp; taken whole, whatever its length.
CString DefaultQuickSaveFolder();
