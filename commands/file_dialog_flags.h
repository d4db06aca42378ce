// What every file dialog of the main window's commands asks for.
#pragma once

#include "platform/file_dialog.h"

// Only existing files and folders, no read-only check box; no overwrite question either.
inline constexpr DWORD kFileDialogFlags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
