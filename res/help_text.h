// The built-in help text the Help command shows: 86 lines of code page 932 text, each
// ended by CR LF. Made during static initialisation and never changed.
#pragma once

#include "platform/cstring.h"

extern const CString g_strHelpText;
