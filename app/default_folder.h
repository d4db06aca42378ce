// The quick-save folder when the profile names none.
#pragma once

#include "platform/cstring.h"

// $TEMP, else the desktop's documents folder (XDG_DOCUMENTS_DIR of user-dirs.dirs, as
// xdg-user-dir reads it), else $HOME; taken whole, whatever its length.
CString DefaultQuickSaveFolder();
