// The built-in help text the Help command shows: UTF-8 text, each line ended by CR LF (the
// marks of the document edit it speaks of are no characters of code page 932). Made during
// static initialisation and never changed.
#pragma once

#include "platform/cstring.h"

extern const CString g_strHelpText;

namespace kowabi::res {
inline constexpr int kHelpTextCodePage = 65001;  // the page the viewer shows it in
}  // namespace kowabi::res
