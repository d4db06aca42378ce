// The parts of a path as the system splits them, by its last slash only: no file is looked at.
#pragma once

#include <string>

namespace kowabi {

// The folder that holds path: "." for a bare name, "/" for a name in the root.
std::string FolderOf(const std::string& path);
// The last part of path: all of it when it has no slash.
std::string NameOf(const std::string& path);
// Where a symbolic link at `link` whose text is `text` leads: a relative text is read from
// the link's own folder, as the kernel reads it.
std::string LinkTargetOf(const std::string& link, const std::string& text);

}  // namespace kowabi
