/*
 * Builds the help text from the byte array and its explicit length.
 */
#include "res/help_text.h"

#include "res/help_text_bytes.h"

const CString g_strHelpText(reinterpret_cast<const char*>(kowabi::res::kHelpTextBytes),
                            kowabi::res::kHelpTextSize);
