#include "app/default_folder.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
bool IsFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The desktop's documents folder as the user's own settings name it, or "".
std::string DocumentsFolder() {
    FILE* pipe = ::popen("xdg-user-dir DOCUMENTS 2>/dev/null", "r");
    if (pipe == nullptr) return "";
    std::string out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    const int status = ::pclose(pipe);
    if (status != 0) return "";
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return IsFolder(out) ? out : "";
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
