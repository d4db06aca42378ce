#include "app/default_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {
bool IsFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The desktop's documents folder as the user's own settings name it (XDG_DOCUMENTS_DIR in
// user-dirs.dirs, "$HOME/..." or an absolute path), or "". Read here rather than through
// xdg-user-dir, so that no start of the program runs a shell.
std::string DocumentsFolder() {
    const std::string config = Env("XDG_CONFIG_HOME");
    const std::string home = Env("HOME");
    const std::string base = !config.empty() && config[0] == '/' ? config : home + "/.config";
    std::ifstream in(base + "/user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, kKey.size(), kKey) != 0) continue;
        std::string value = line.substr(kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        return !value.empty() && value[0] == '/' && IsFolder(value) ? value : "";
    }
    return "";
}
}  // namespace

// TEMP when it is set; else where the desktop keeps documents, never a folder the system
// empties on its own.
CString DefaultQuickSaveFolder() {
    if (const char* temp = std::getenv("TEMP")) return temp;
    const std::string documents = DocumentsFolder();
    if (!documents.empty()) return documents;
    const char* home = std::getenv("HOME");
    return home != nullptr ? home : "/";
}
