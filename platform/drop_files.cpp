/*
 * Reads and releases the file list of one drop.
 */
#include "platform/drop_files.h"

#include <algorithm>
#include <cstring>

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
    if (drop == nullptr) return 0;
    // Tested before the range check, which would otherwise answer 0 for this index.
    if (index == 0xFFFFFFFF) return static_cast<UINT>(drop->paths.size());
    if (index >= drop->paths.size()) return 0;
    const std::string& path = drop->paths[index];
    if (buffer == nullptr) return static_cast<UINT>(path.size());
    if (size == 0) return 0;
    // One byte is kept for the NUL: size 8 takes at most 7 bytes of the path.
    const size_t n = std::min<size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

void DragFinish(HDROP drop) {
    delete drop;
}
