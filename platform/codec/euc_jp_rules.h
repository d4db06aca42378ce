// EUC-JP (code page 20932) at the edit boundary: ASCII, JIS X 0208 in two bytes, half-width
// katakana after 8E and JIS X 0212 in three bytes after 8F, exactly as the system's iconv
// ("EUC-JP") maps them, except that the single bytes 80-9F (C1 controls to iconv) show as
// marks. The table is asked of iconv on first use.
#pragma once

#include "platform/codec/code_page_rules.h"

namespace kowabi::codec {

const CodePageRules& EucJpRules();

}  // namespace kowabi::codec
