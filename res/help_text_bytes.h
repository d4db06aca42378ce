// The help text as the build wrote it: code page 932 bytes, CR LF after every line.
#pragma once

namespace kowabi::res {
extern const unsigned char kHelpTextBytes[];
extern const int kHelpTextSize;
}  // namespace kowabi::res
