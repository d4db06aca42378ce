/*
 * Splits paths as plain text, and joins a relative link text to the folder of its link.
 */
#include "platform/files/path_parts.h"

namespace kowabi {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // Keeps the root's slash, as cutting at 0 would give an empty folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LinkTargetOf(const std::string& link, const std::string& text) {
    return !text.empty() && text.front() == '/' ? text : FolderOf(link) + "/" + text;
}

}  // namespace kowabi
