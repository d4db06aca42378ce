// Symbolic links planted by someone else in a folder that others can write.
#pragma once

#include <string>

namespace kowabi {

// Which symbolic links a walk along a path follows.
enum class LinkRule {
    // The kernel's protected-symlink rule, whatever the machine's setting: a link in a sticky,
    // world-writable folder is followed only when it belongs to the follower or the folder's
    // owner.
    kProtected,
    // That, and no link that belongs to neither the user nor root, wherever it is: for paths
    // into folders that others share.
    kOwnOrRoot,
};

// Resolves every symbolic link along path, as opening it would, checking each by rule. 0 with
// resolved the path with no link left in it (its last part need not exist; a last link to a
// device or a pipe, such as /dev/stdout, is left as it is), or the errno opening would fail
// with: EACCES for a link the rule refuses, ELOOP, ENOENT, ENOTDIR.
int ResolveLinks(const std::string& path, LinkRule rule, std::string& resolved);

// True when a link along path, in any of its parts, is one that kOwnOrRoot refuses.
bool IsForeignSymlink(const char* path);

}  // namespace kowabi
