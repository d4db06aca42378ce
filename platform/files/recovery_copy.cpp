#include "platform/files/recovery_copy.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/files/path_parts.h"
#include "platform/files/pending_file.h"

namespace kowabi {
namespace {

constexpr char kSuffix[] = ".kowabi-recovery";
constexpr std::size_t kBlock = 1 << 16;

std::string NameBeside(const std::string& target) {
    return NameOf(target).substr(0, NAME_MAX - (sizeof kSuffix - 1)) + kSuffix;
}

// Elsewhere a copy is named after the file it keeps (device and inode), which a later write of
// the same file finds again.
std::string NameElsewhere(const struct stat& st) {
    return "kowabi-recovery-" + std::to_string(st.st_dev) + "-" + std::to_string(st.st_ino);
}

// Folders of the user's that may hold a copy when the target's own folder does not: only one
// on the target's file system counts, since a copy in memory (tmpfs) or on another disk would
// not answer for the same crash.
std::vector<std::string> FoldersElsewhere() {
    std::vector<std::string> folders;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache != nullptr && cache[0] == '/') {
        folders.emplace_back(cache);
    } else if (home != nullptr && home[0] == '/') {
        folders.push_back(std::string(home) + "/.cache");
    }
    if (home != nullptr && home[0] == '/') folders.emplace_back(home);
    folders.emplace_back("/var/tmp");
    return folders;
}

bool SameFileSystem(int folderFd, const struct stat& st) {
    struct stat folder {};
    return fstat(folderFd, &folder) == 0 && folder.st_dev == st.st_dev;
}

int WriteAllAt(int fd, const char* p, std::size_t n, off_t at) {
    while (n > 0) {
        const ssize_t got = pwrite(fd, p, n, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return EIO;
        p += got;
        n -= static_cast<std::size_t>(got);
        at += got;
    }
    return 0;
}

// Copies from..end of `from` onto `to` at the same offsets, a block at a time; the length copied
// in `size`. 0 or the errno.
int CopyBlocks(int from, int to, off_t& size) {
    std::vector<char> block(kBlock);
    for (off_t at = 0;;) {
        const ssize_t got = pread(from, block.data(), block.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) {
            size = at;
            return 0;
        }
        if (const int error = WriteAllAt(to, block.data(), static_cast<std::size_t>(got), at))
            return error;
        at += got;
    }
}

// The kernel's copy first (it may share the blocks), plain blocks where it cannot.
int CopyFile(int from, int to) {
    loff_t in = 0;
    loff_t out = 0;
    for (;;) {
        const ssize_t got = copy_file_range(from, &in, to, &out, std::size_t{1} << 30, 0);
        if (got > 0) continue;
        if (got == 0) return 0;
        if (errno == EINTR) continue;
        if (in == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                        errno == EOPNOTSUPP || errno == EBADF)) {
            off_t size = 0;
            return CopyBlocks(from, to, size);
        }
        return errno;
    }
}

}  // namespace

RecoveryCopy::~RecoveryCopy() {
    Close();
}

std::string RecoveryCopy::Leftover(const std::string& target, const struct stat& st) {
    struct stat found {};
    const std::string beside = FolderOf(target) + "/" + NameBeside(target);
    if (lstat(beside.c_str(), &found) == 0) return beside;
    for (const std::string& folder : FoldersElsewhere()) {
        const std::string path = folder + "/" + NameElsewhere(st);
        if (lstat(path.c_str(), &found) == 0) return path;
    }
    return {};
}

int RecoveryCopy::Make(int sourceFd, const std::string& target, const struct stat& st) {
    const int first = MakeIn(FolderOf(target), NameBeside(target), sourceFd, st, true);
    if (first == 0 || first == EEXIST) return first;
    for (const std::string& folder : FoldersElsewhere()) {
        if (MakeIn(folder, NameElsewhere(st), sourceFd, st, false) == 0) return 0;
    }
    return first;
}

int RecoveryCopy::MakeIn(const std::string& folder, const std::string& name, int sourceFd,
                         const struct stat& st, bool besideTarget) {
    Close();
    m_folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) return errno;
    if (!besideTarget && !SameFileSystem(m_folder, st)) {
        Close();
        return EXDEV;
    }
    PendingFile copy;
    int error = copy.Create(m_folder, name, 0600);  // the old text may be private
    if (error == 0) error = CopyFile(sourceFd, copy.Descriptor());
    if (error == 0 && fsync(copy.Descriptor()) != 0) error = errno;
    if (error == 0) error = copy.LinkAs(name);
    if (error != 0) {
        Close();
        return error;
    }
    m_fd = openat(m_folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0) {
        error = errno;
        unlinkat(m_folder, name.c_str(), 0);
        Close();
        return error;
    }
    (void)fsync(m_folder);  // the copy's name on disk too; some file systems refuse
    m_name = name;
    m_path = folder + "/" + name;
    return 0;
}

int RecoveryCopy::PutBack(int targetFd) const {
    off_t size = 0;
    if (const int error = CopyBlocks(m_fd, targetFd, size)) return error;
    struct stat now {};
    if (fstat(targetFd, &now) != 0) return errno;
    if (now.st_size != size && ftruncate(targetFd, size) != 0) return errno;
    return fsync(targetFd) == 0 ? 0 : errno;
}

void RecoveryCopy::Remove() {
    if (m_fd >= 0 && unlinkat(m_folder, m_name.c_str(), 0) == 0) (void)fsync(m_folder);
    Close();
}

void RecoveryCopy::Close() {
    if (m_fd >= 0) close(m_fd);
    if (m_folder >= 0) close(m_folder);
    m_fd = -1;
    m_folder = -1;
    m_name.clear();
    m_path.clear();
}

}  // namespace kowabi
