// What the overwrite question's view button shows of the network clipboard file.
#pragma once

#include "platform/cstring.h"

// Reads path in text mode, each line ended by CR LF: a line loses at most two line-end bytes
// (LF or CR, in any order) from its end, and a line longer than a read piece stays whole.
// A piece ends at its first NUL byte. Reading stops once the text has passed the document
// limit and the file has more, as a load stops (*tooLarge then says so), so that a huge file
// costs neither time nor memory. False when the file cannot be opened; a read error ends the
// text.
bool ReadNetViewText(const char* path, CString& text, bool* tooLarge = nullptr);
