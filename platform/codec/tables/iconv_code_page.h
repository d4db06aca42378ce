// Code page arrays asked of the system's iconv, so the mapping is exactly the system's and
// nothing is written by hand.
#pragma once

#include "platform/codec/tables/code_page_arrays.h"

namespace kowabi::codec {

// Fills out by asking iconv ("CP<n>") about every single byte, every lead/trail pair and every
// BMP character. A code page iconv does not know leaves out with no characters at all and
// gives false.
bool FillFromIconv(int codePage, CodePageArrays& out);

}  // namespace kowabi::codec
