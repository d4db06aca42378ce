#pragma once

#include <string>
#include <string_view>

namespace kowabi {

// A Windows-style INI profile: "[Section]" headers, "key=value" lines, ';' and '#' comments.
// Lines end in CR LF, LF or a lone CR, mixed as they come; a line added takes its neighbour's.
// Names match without regard to ASCII case and white space around names and values is ignored,
// as the Windows profile calls do. The file is read afresh on every call.
//
// Only a regular file of at most 16 MiB is read; anything else (a pipe, a device, a folder, a huge
// file) reads as absent keys and is never written. A UTF-8 byte order mark at the start is not
// part of the first line and is kept.
//
// A write replaces only the line of its key (or adds one), keeps every other byte of the file,
// and swaps the new file in by rename, so the old profile survives any failure; a value already
// there is not written again.
class ProfileFile {
  public:
    explicit ProfileFile(std::string path);  // the file need not exist

    // The key's value read as a decimal int: an optional sign and the digits that follow
    // ("5x" is 5, "abc" is 0, wrapping modulo 2^32). An absent or empty value gives def.
    int GetInt(std::string_view section, std::string_view key, int def) const;
    // The key's value, trimmed; def when the file, the section or the key is absent.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view def) const;

    // False, with the file untouched, when the file cannot be read or replaced by rename (it has
    // several hard links, an owner the writer cannot keep, a folder refusing new files), or the
    // names or the value cannot be held by one INI line (line breaks, NUL, '=' in a key,
    // ']' in a section name, an empty key).
    bool WriteInt(std::string_view section, std::string_view key, int value);
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// $XDG_CONFIG_HOME/<appName>.ini; XDG_CONFIG_HOME unset, empty or relative means
// $HOME/.config. Missing folders are created by the first write.
std::string DefaultProfilePath(std::string_view appName);

}  // namespace kowabi
