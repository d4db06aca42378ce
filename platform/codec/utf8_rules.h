// UTF-8 (code page 65001) at the edit boundary: strict decoding, so every byte that is no
// part of a well-formed sequence shows as a mark, and every character is written back as the
// same bytes.
#pragma once

#include "platform/codec/code_page_rules.h"

namespace kowabi::codec {

const CodePageRules& Utf8Rules();

}  // namespace kowabi::codec
