// The code pages compiled into the program (the source is written at build time by
// kowabi-code-page-gen from the build machine's iconv).
#pragma once

#include "platform/codec/tables/code_page_arrays.h"

namespace kowabi::codec {

extern const CodePageArrays kCodePage932;

}  // namespace kowabi::codec
