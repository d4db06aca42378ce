// The title of the thread's main window, whoever sets it.
#pragma once

#include "platform/cstring.h"

// Does nothing while there is no main window yet.
void SetMainTitle(CString title);
void SetMainTitle(const char* title);
