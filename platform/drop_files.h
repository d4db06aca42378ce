// The list of files of one drop, handed to the window's WM_DROPFILES handler.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace kowabi {
struct DropList {
    std::vector<std::string> paths;
};
}  // namespace kowabi

// With index 0xFFFFFFFF: the number of files. Otherwise copies up to size - 1 bytes of that
// file's path into buffer (NUL-terminated) and returns the bytes copied; with a null buffer,
// returns the path's length.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
// Releases the drop's list.
void DragFinish(HDROP drop);
