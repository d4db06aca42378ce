// The two forms in which a document is written to a file. Neither adds a line end at the end:
// the file ends with one only if the text does.
#pragma once

#include <string>
#include <string_view>

namespace kowabi {

// The text as it stands, with every line end CR LF: a lone LF becomes CR LF, a lone CR stays.
std::string ToPlainForm(std::string_view text);

// Every byte as "%XX" (upper-case hex), except CR LF, which stays a real line end; a lone CR
// or LF is escaped like any other byte.
std::string ToHexForm(std::string_view text);

}  // namespace kowabi
