#include "platform/foreign_link.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kowabi {

bool IsForeignSymlink(const char* path) {
    struct stat st {};
    if (path == nullptr || *path == '\0' || ::lstat(path, &st) != 0) return false;
    return S_ISLNK(st.st_mode) && st.st_uid != ::getuid() && st.st_uid != 0;
}

}  // namespace kowabi
