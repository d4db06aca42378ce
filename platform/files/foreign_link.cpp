/*
 * Walks a path part by part, moving each from a queue of parts still to do onto a resolved prefix.
 * A link is checked against the rule, then replaced by the parts of its text at the front of the
 * queue, so links met inside links pass the same check. IsForeignSymlink runs this walk under the
 * stricter rule and looks only for EACCES.
 */
#include "platform/files/foreign_link.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

namespace kowabi {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;

std::deque<std::string> PartsOf(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(start, slash - start);
        // A ".." is kept as a part: after a link it means the parent of the link's target, which
        // cutting text here would get wrong.
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = slash + 1;
    }
    return parts;
}

bool MayFollow(const struct stat& link, const struct stat& folder, LinkRule rule) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    // Tested under both rules: in such a folder owned by another user, even root's link is refused
    // unless the follower is root.
    if (shared && link.st_uid != geteuid() && link.st_uid != folder.st_uid) return false;
    return rule == LinkRule::kProtected || link.st_uid == getuid() || link.st_uid == 0;
}

// "" stands for the root, "." for the current folder.
std::string Join(const std::string& folder, const std::string& part) {
    return folder == "." ? part : folder + "/" + part;
}

std::string FolderName(const std::string& done) {
    return done.empty() ? "/" : done;
}

int ReadLink(const std::string& link, std::string& text) {
    text.assign(PATH_MAX, '\0');
    const ssize_t n = readlink(link.c_str(), text.data(), text.size());
    if (n < 0) return errno;
    text.resize(static_cast<std::size_t>(n));
    return text.empty() ? ENOENT : 0;
}

}  // namespace

int ResolveLinks(const std::string& path, LinkRule rule, std::string& resolved) {
    if (path.empty()) return ENOENT;
    std::string done = path.front() == '/' ? "" : ".";
    std::deque<std::string> todo = PartsOf(path);
    int links = 0;
    while (!todo.empty()) {
        const std::string candidate = Join(done, todo.front());
        todo.pop_front();
        struct stat st {};
        if (lstat(candidate.c_str(), &st) != 0) {
            if (errno != ENOENT || !todo.empty()) return errno;
            done = candidate;  // a file yet to be made
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!todo.empty() && !S_ISDIR(st.st_mode)) return ENOTDIR;
            done = candidate;
            continue;
        }
        struct stat folder {};
        if (stat(FolderName(done).c_str(), &folder) != 0) return errno;
        if (!MayFollow(st, folder, rule)) return EACCES;
        struct stat to {};
        // Such a link's text may name no path, as pipe:[123] under /proc does, so the link itself
        // is kept once the rule has passed it.
        if (todo.empty() && stat(candidate.c_str(), &to) == 0 && !S_ISREG(to.st_mode) &&
            !S_ISDIR(to.st_mode)) {
            done = candidate;  // opened through, as open(2) would: /dev/stdout
            break;
        }
        // Counted over the whole walk, so a link to itself ends with ELOOP at the 41st.
        if (++links > kMaxLinks) return ELOOP;
        std::string text;
        if (const int error = ReadLink(candidate, text)) return error;
        std::deque<std::string> more = PartsOf(text);
        // The link was never added to done, so a relative text goes on from its folder: /a/l/x
        // with l leading to b/c leaves b, c, x to walk from /a.
        todo.insert(todo.begin(), more.begin(), more.end());
        if (text.front() == '/') done.clear();
    }
    resolved = done.empty() ? "/" : done;
    return 0;
}

bool IsForeignSymlink(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    std::string resolved;
    return ResolveLinks(path, LinkRule::kOwnOrRoot, resolved) == EACCES;
}

}  // namespace kowabi
