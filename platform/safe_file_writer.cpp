#include "platform/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>

namespace kowabi {
namespace {

constexpr int kNameTries = 100;

// The errors with which a folder refuses a new file while its files may still be writable.
bool FolderForbidsCreating(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// The file a symbolic link leads to, so that the rename replaces that file and keeps the link.
std::string Resolved(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;  // a dangling link is replaced like a file
    std::string resolved(real);
    std::free(real);
    return resolved;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".name.k3x9qa": hidden beside the target, and random so that writers do not collide.
std::string TempPath(const std::string& target, std::mt19937& random) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kChars[random() % (sizeof kChars - 1)];
    std::string folder = FolderOf(target);
    return (folder == "/" ? "" : folder) + "/." + NameOf(target) + "." + suffix;
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
    if (m_fd >= 0) Abort();
}

bool SafeFileWriter::Open(const std::string& path) {
    Abort();
    m_failed = false;
    m_error = 0;
    m_written = 0;
    m_truncateAtCommit = false;
    m_sync = false;
    if (path == "-") {
        m_target = path;
        return OpenStandardOutput();
    }
    if (path.empty()) return Fail(ENOENT);

    m_target = Resolved(path);
    if (NameOf(m_target).empty()) return Fail(EISDIR);
    struct stat st {};
    const bool exists = stat(m_target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Fail(errno);
    if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return OpenInPlace(m_target, false);

    if (CreateBeside(m_target, exists, st.st_mode & 07777, st.st_uid, st.st_gid)) return true;
    if (!exists || !FolderForbidsCreating(m_error)) return false;
    m_failed = false;
    m_error = 0;
    return OpenInPlace(m_target, true);
}

bool SafeFileWriter::OpenStandardOutput() {
    // A copy of the descriptor, so that Commit can check a close without closing stdout.
    m_fd = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    return m_fd >= 0 || Fail(errno);
}

bool SafeFileWriter::OpenInPlace(const std::string& target, bool regular) {
    // No O_TRUNC: the old bytes stay until Commit cuts the file to what was written.
    m_fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (m_fd < 0) return Fail(errno);
    m_truncateAtCommit = regular;
    m_sync = regular;
    return true;
}

bool SafeFileWriter::CreateBeside(const std::string& target, bool exists, unsigned mode,
                                  unsigned uid, unsigned gid) {
    std::mt19937 random(std::random_device{}());
    // The kernel applies the umask to 0666, which is the mode a new file should get.
    const mode_t createMode = exists ? (mode & 0777) : 0666;
    for (int tries = 0; tries < kNameTries && m_fd < 0; ++tries) {
        m_tempPath = TempPath(target, random);
        m_fd = open(m_tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) {
        m_tempPath.clear();
        return Fail(errno);
    }
    m_sync = true;
    if (!exists) return true;
    // The owner first: changing it may clear set-id bits, which the mode then puts back. Only
    // the superuser may give a file away, so a refusal leaves the writer as its owner.
    if (uid != geteuid() || gid != getegid()) (void)fchown(m_fd, uid, gid);
    if (fchmod(m_fd, mode) == 0) return true;
    Fail(errno);
    Abort();
    return false;
}

bool SafeFileWriter::Write(std::string_view bytes) {
    if (m_failed) return false;
    if (m_fd < 0) return Fail(EBADF);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        std::size_t written = 0;
        if (!WriteSome(p, left, written)) return false;
        p += written;
        left -= written;
    }
    return true;
}

// One write call, through the test seam; a short write is fine, EINTR is retried.
bool SafeFileWriter::WriteSome(const char* p, std::size_t n, std::size_t& written) {
    if (m_faults.maxPerWrite != 0) n = std::min(n, m_faults.maxPerWrite);
    if (m_written >= m_faults.failAfter) return Fail(m_faults.writeError);
    // A disk that fills takes what fits first, so the write up to the limit goes through.
    n = std::min(n, m_faults.failAfter - m_written);
    for (;;) {
        ssize_t got = -1;
        if (m_faults.interruptions > 0) {
            --m_faults.interruptions;
            errno = EINTR;  // as a signal before any byte went out
        } else {
            got = ::write(m_fd, p, n);
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fail(errno);
        if (got == 0) return Fail(EIO);  // no progress and no error: never wait forever
        written = static_cast<std::size_t>(got);
        m_written += written;
        return true;
    }
}

bool SafeFileWriter::Sync() {
    if (!m_sync) return true;
    if (m_faults.syncError != 0) return Fail(m_faults.syncError);
    return fsync(m_fd) == 0 || Fail(errno);
}

bool SafeFileWriter::Commit() {
    if (m_fd < 0 && !m_failed) return Fail(EBADF);
    if (m_truncateAtCommit && !m_failed && ftruncate(m_fd, static_cast<off_t>(m_written)) != 0) {
        Fail(errno);
    }
    if (m_failed || !Sync()) {
        Abort();
        return false;
    }
    const int fd = m_fd;
    m_fd = -1;
    // Linux closes the descriptor even when close reports an error, so it is never retried.
    if (close(fd) != 0) {
        Fail(errno);
        Abort();
        return false;
    }
    if (m_tempPath.empty()) return true;
    if (rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
        Abort();
        return false;
    }
    m_tempPath.clear();
    // Makes the rename durable too; some file systems refuse fsync on a folder, and the bytes
    // are on disk by now, so a refusal does not fail the write.
    const int folder = open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)fsync(folder);
        close(folder);
    }
    return true;
}

void SafeFileWriter::Abort() {
    CloseQuietly();
    if (!m_tempPath.empty()) unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

void SafeFileWriter::CloseQuietly() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
}

bool SafeFileWriter::IsInPlaceTarget(int fd) const {
    if (!InPlace()) return false;
    struct stat ours {
    }, theirs{};
    if (fstat(m_fd, &ours) != 0 || fstat(fd, &theirs) != 0) return false;
    // Only a regular file keeps what is written for a reader to meet again.
    return S_ISREG(ours.st_mode) && ours.st_dev == theirs.st_dev && ours.st_ino == theirs.st_ino;
}

std::string SafeFileWriter::Error() const {
    return m_error == 0 ? std::string() : std::strerror(m_error);
}

bool SafeFileWriter::Fail(int error) {
    m_failed = true;
    m_error = error;
    return false;
}

}  // namespace kowabi
