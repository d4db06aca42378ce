#include "app/default_folder.h"

#include <cstdlib>

CString DefaultQuickSaveFolder() {
    for (const char* name : {"TEMP", "TMPDIR"}) {
        if (const char* value = std::getenv(name)) return value;
    }
    return "/tmp";
}
