// The table of a decoded document as the window holds it: the text, one field a line, made a
// CSV file.
#pragma once

#include <string>
#include <string_view>

namespace kowabi {

// The window's text has no mark where one submission ended: each line (up to CR LF) is a
// field, split at its first '=', and a row ends before a line whose name is the first name of
// the row, since every submission of a form starts with the same field. Empty lines make no
// field. Names and values are converted to UTF-8 from codePage with the window's references
// rule; the columns and cells are those of TableColumns. The CSV is RFC 4180 with a header
// row (none for a text without fields) and, when byteOrderMark, the UTF-8 byte order mark
// first.
std::string DocumentTableCsv(std::string_view text, int codePage, bool byteOrderMark);

}  // namespace kowabi
