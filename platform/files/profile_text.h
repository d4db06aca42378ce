// The text of a Windows-style INI profile, apart from any file: finding a key's value and setting
// one. Lines end in CR LF, LF or a lone CR, mixed as they come; names match without regard to
// ASCII case, and white space around names and values is ignored. Only the first section of a
// name counts, and within it the first line of the key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kowabi {

// The key's value, trimmed, or nullopt when the section or the key is absent.
std::optional<std::string_view> ProfileValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// The text with one key set. Every line but the key's own is copied as it is; the key's line
// keeps its spelling and spacing up to the value. A key added goes after the section's last
// key, a section added at the end, each line with its neighbour's line end.
std::string ProfileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

// Whether the names and the value fit one header and one key line that read back the same.
bool ProfileLineHolds(std::string_view section, std::string_view key, std::string_view value);

// A value read as a decimal int as Windows' GetPrivateProfileInt does: an optional sign and the
// digits that follow, 0 when there is no digit, wrapping like a 32-bit unsigned sum.
int ProfileInt(std::string_view value);

}  // namespace kowabi
