// What the overwrite question's view button shows of the network clipboard file.
#pragma once

#include "platform/cstring.h"

// Reads path in text mode, each line ended by CR LF: a line loses at most two line-end bytes
// (LF or CR, in any order) from its end, and a line longer than a read piece stays whole.
// A piece ends at its first NUL byte. No limit on the size. False when the file cannot be
// opened; a read error ends the text.
bool ReadNetViewText(const char* path, CString& text);
