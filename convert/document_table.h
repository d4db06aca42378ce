// The table of a decoded document as the window holds it: the text, one field a line, made a
// CSV file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kowabi {

// Where the load that made a text found its lines to stand: byte positions, ascending, each
// the start of a line.
struct KnownLines {
    std::vector<std::size_t> submissionEnds;  // one submission ended before it
    std::vector<std::size_t> valueLines;      // it goes on with the value of the line before
};

// Each line of the text (up to CR LF) is a field, split at its first '='; empty lines make no
// field. With the lines known, a row ends at each submission end, and a value line (empty or
// not) joins the value before it after a CR LF; a text that knows none has a row end before a
// line whose name is the first name of the row, since every submission of a form starts with
// the same field. Names and values are converted to UTF-8 with the window's references rule
// from codePage, or when it is 0 from each row's own page as DetectCodePage finds it for the
// row's lines (its `_charset_` field first), so that submissions of several charsets mix; the
// columns and cells are those of TableColumns. The CSV is RFC 4180 with a header row (none for a
// text without fields) and, when byteOrderMark, the UTF-8 byte order mark first.
std::string DocumentTableCsv(std::string_view text, int codePage, bool byteOrderMark,
                             const std::optional<KnownLines>& known = {});

}  // namespace kowabi
