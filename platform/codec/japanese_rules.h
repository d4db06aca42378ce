// Shift-JIS (code page 932) and EUC-JP (code page 20932) at the edit boundary: the browsers'
// mapping (charsets/multi_byte_table.h), built into the program, except that a C1 control
// (Shift-JIS 0x80) shows as a mark: it draws nothing, and in a document it is no text.
#pragma once

#include "platform/codec/code_page_rules.h"

namespace kowabi::codec {

const CodePageRules& ShiftJisRules();
const CodePageRules& EucJpRules();

}  // namespace kowabi::codec
