// Rows of a table as CSV text: RFC 4180, CR LF after each row.
#pragma once

#include <string>
#include <string_view>

namespace kowabi {

// Appends a field, in double quotes (each quote doubled) when it holds a comma, a quote, a CR
// or an LF.
void AppendCsvField(std::string& out, std::string_view field);

inline constexpr std::string_view kCsvRowEnd = "\r\n";
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace kowabi
