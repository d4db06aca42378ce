// Symbolic links planted by someone else in a folder that others can write.
#pragma once

namespace kowabi {

// True when path itself is a symbolic link that belongs to neither the user nor root, or leads
// through one: such a link is not followed where the folder is shared, since it could lead to
// one of the user's own files. Only the last part of each path in the chain is looked at.
bool IsForeignSymlink(const char* path);

}  // namespace kowabi
