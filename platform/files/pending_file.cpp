#include "platform/files/pending_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/files/stray_file_guard.h"

namespace kowabi {
namespace {

constexpr int kNameTries = 100;

// The errors with which a file system says it cannot make unnamed files.
bool NoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

// Linking an unnamed file needs /proc (or a privilege); without it the file could never be
// given its name, so it is made named from the start.
bool CanLinkUnnamed() {
    return access("/proc/self/fd", X_OK) == 0;
}

std::string FdPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

constexpr char kTempChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffix = 7;  // ".k3x9qa"

std::string TempPrefix(const std::string& name) {
    std::string prefix(1, '.');
    prefix.append(name, 0, NAME_MAX - 1 - kSuffix);
    prefix.push_back('.');
    return prefix;
}

bool IsTempNameOf(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kSuffix - 1 || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    return entry.find_first_not_of(kTempChars, prefix.size()) == std::string::npos;
}

// A hidden file of ours whose writer is gone: no lock on it (its writer held one while alive).
bool Abandoned(int folderFd, const std::string& entry) {
    const int fd = openat(folderFd, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    const bool free = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
    close(fd);
    return free;
}

// Removes the hidden files that killed writers of `name` left in the folder.
void RemoveAbandoned(int folderFd, const std::string& name) {
    const int listFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* list = fdopendir(listFd);
    if (list == nullptr) {
        close(listFd);
        return;
    }
    const std::string prefix = TempPrefix(name);
    while (const dirent* entry = readdir(list)) {
        const std::string entryName = entry->d_name;
        if (IsTempNameOf(entryName, prefix) && Abandoned(folderFd, entryName))
            unlinkat(folderFd, entryName.c_str(), 0);
    }
    closedir(list);
}

// Marks the file as being written: an exclusive lock, held through a second descriptor of the
// same open file until the file has its final name.
int HoldLock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0 && errno != ENOLCK && errno != EINVAL) return -1;
    return fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

}  // namespace

std::string HiddenTempName(const std::string& name) {
    thread_local std::mt19937 random(std::random_device{}());
    std::string temp = TempPrefix(name);
    for (std::size_t i = 1; i < kSuffix; ++i)
        temp.push_back(kTempChars[random() % (sizeof kTempChars - 1)]);
    return temp;
}

PendingFile::~PendingFile() {
    Discard();
}

int PendingFile::Create(int folderFd, const std::string& nameHint, mode_t mode,
                        bool unnamedAllowed) {
    Discard();
    m_folder = folderFd;
    m_hint = nameHint;
    RemoveAbandoned(folderFd, nameHint);
    int error = 0;
    if (unnamedAllowed && CanLinkUnnamed()) {
        m_fd = openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        m_unnamed = m_fd >= 0;
        if (m_fd < 0 && !NoUnnamedFiles(errno)) return errno;
    }
    if (m_fd < 0 && (error = CreateNamed(nameHint, mode)) != 0) return error;
    m_lockFd = HoldLock(m_fd);
    if (m_lockFd >= 0) return 0;
    error = errno;
    Discard();
    return error;
}

// The named fallback: guarded before it exists, so that no signal finds it unregistered.
int PendingFile::CreateNamed(const std::string& nameHint, mode_t mode) {
    m_name.clear();
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string name = HiddenTempName(nameHint);
        if (!GuardStrayFile(m_folder, name)) return ENOMEM;
        m_fd = openat(m_folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            m_name = name;
            return 0;
        }
        const int error = errno;
        ForgetStrayFile(m_folder, name);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

int PendingFile::Name() {
    if (!m_unnamed) return m_name.empty() ? EBADF : 0;
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string name = HiddenTempName(m_hint);
        if (!GuardStrayFile(m_folder, name)) return ENOMEM;
        if (linkat(AT_FDCWD, FdPath(m_fd).c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            m_name = name;
            m_unnamed = false;
            return 0;
        }
        const int error = errno;
        ForgetStrayFile(m_folder, name);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

int PendingFile::LinkAs(const std::string& name) {
    if (m_unnamed) {
        if (linkat(AT_FDCWD, FdPath(m_fd).c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
            return errno;
        m_unnamed = false;
        return 0;
    }
    if (linkat(m_folder, m_name.c_str(), m_folder, name.c_str(), 0) != 0) return errno;
    unlinkat(m_folder, m_name.c_str(), 0);
    Published();
    return 0;
}

void PendingFile::Published() {
    if (!m_name.empty()) ForgetStrayFile(m_folder, m_name);
    m_name.clear();
    m_unnamed = false;
    if (m_lockFd >= 0) close(m_lockFd);
    m_lockFd = -1;
}

int PendingFile::Close() {
    if (m_fd < 0) return 0;
    const int fd = m_fd;
    m_fd = -1;
    // Linux closes the descriptor even when close reports an error, so it is never retried.
    return close(fd) == 0 ? 0 : errno;
}

void PendingFile::Discard() {
    if (!m_unnamed && !m_name.empty() && m_folder >= 0) {
        unlinkat(m_folder, m_name.c_str(), 0);
        ForgetStrayFile(m_folder, m_name);
    }
    m_name.clear();
    m_unnamed = false;
    (void)Close();  // an unnamed file goes with its descriptor
    if (m_lockFd >= 0) close(m_lockFd);
    m_lockFd = -1;
}

}  // namespace kowabi
