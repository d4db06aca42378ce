// The quick-save folder when the profile names none.
#pragma once

#include "platform/cstring.h"

// $TEMP, else the documents folder of `xdg-user-dir`, else $HOME; taken whole, whatever
// its length.
CString DefaultQuickSaveFolder();
