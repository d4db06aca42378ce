#include "platform/files/full_path.h"

#include <filesystem>
#include <system_error>

CString FullPath(const char* path) {
    const std::filesystem::path given(path);
    if (given.empty() || given.is_absolute()) return CString(path);
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(given, error);
    if (error) return CString(path);
    std::filesystem::path kept;
    for (const std::filesystem::path& part : whole) {
        if (part != ".") kept /= part;
    }
    // A trailing "." leaves an empty last part; the path still names the same folder.
    return CString(kept.string().c_str());
}
