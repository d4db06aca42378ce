#include "platform/pending_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/stray_file_guard.h"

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

}  // namespace

std::string HiddenTempName(const std::string& name) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    constexpr std::size_t kSuffix = 7;  // ".k3x9qa"
    thread_local std::mt19937 random(std::random_device{}());
    std::string temp(1, '.');
    temp.append(name, 0, NAME_MAX - 1 - kSuffix);
    temp.push_back('.');
    for (std::size_t i = 1; i < kSuffix; ++i)
        temp.push_back(kChars[random() % (sizeof kChars - 1)]);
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
    if (unnamedAllowed && CanLinkUnnamed()) {
        m_fd = openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            m_unnamed = true;
            return 0;
        }
        if (!NoUnnamedFiles(errno)) return errno;
    }
    return CreateNamed(nameHint, mode);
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
}

}  // namespace kowabi
