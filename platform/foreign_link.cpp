#include "platform/foreign_link.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/path_parts.h"

namespace kowabi {

namespace {
// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
}  // namespace

bool IsForeignSymlink(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    std::string current = path;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
        if (st.st_uid != ::getuid() && st.st_uid != 0) return true;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0) return false;
        target.resize(static_cast<std::size_t>(n));
        current = LinkTargetOf(current, target);
    }
    return false;  // a loop: opening it fails anyway
}

}  // namespace kowabi
