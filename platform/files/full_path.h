// A path as the whole path it names from the current folder, so messages and later commands
// name the file the user meant wherever the program's folder is.
#pragma once

#include "platform/cstring.h"

// `path` made absolute against the current folder, with "." parts dropped. ".." parts and
// symbolic links stay as given: resolving them could name another file. A path that is
// already absolute, or a current folder that cannot be had, leaves `path` as it is.
CString FullPath(const char* path);
