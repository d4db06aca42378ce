// The title of the thread's main window, whoever sets it. While the document's text has
// changed since it was loaded or saved, the title begins with "*".
#pragma once

#include "platform/cstring.h"

// Does nothing while there is no main window yet.
void SetMainTitle(CString title);
void SetMainTitle(const char* title);
// The title as last set, without the mark of a changed text.
CString MainTitleBase();
// The mark put on or taken off as the text's state is now.
void RefreshMainTitle();
