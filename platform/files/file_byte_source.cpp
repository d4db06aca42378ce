/*
 * Reads raw bytes from a file or from standard input, optionally accepting regular files only.
 * Adopt checks the kind of file and locks an opened regular file before the first byte is read.
 */
#include "platform/files/file_byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_lock.h"

namespace kowabi {

FileByteSource::~FileByteSource() {
    if (m_owned) ::close(m_fd);
}

bool FileByteSource::Open(const std::string& path, Kinds kinds) {
    // c_str() would end at the NUL, and open would then take a shorter path than the one given.
    if (path.find('\0') != std::string::npos) {
        m_error = ENOENT;
        return false;
    }
    // The kind is known only after opening, and opening a pipe that has no writer would otherwise
    // wait for one.
    const int flags = kinds == Kinds::kRegularOnly ? O_NONBLOCK : 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | flags);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    return Adopt(fd, true, kinds);
}

bool FileByteSource::OpenStandardInput() {
    return Adopt(STDIN_FILENO, false, Kinds::kAny);
}

bool FileByteSource::Adopt(int fd, bool owned, Kinds kinds) {
    // Kept first, so that the destructor closes an owned descriptor after any failure below.
    m_fd = fd;
    m_owned = owned;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        m_error = errno;
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        m_error = EISDIR;
        return false;
    }
    if (kinds == Kinds::kRegularOnly && !S_ISREG(st.st_mode)) {
        m_error = EINVAL;
        return false;
    }
    // Until this source closes, no in-place writer is half way through the file.
    if (S_ISREG(st.st_mode) && owned) {
        if (const int error = LockWholeFile(fd, false)) {
            m_error = error;
            return false;
        }
    }
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);  // a hint; pipes refuse it
    return true;
}

bool FileByteSource::SkipTo(std::uint64_t offset) {
    // Input that cannot seek, such as a pipe, fails here.
    if (::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) >= 0) return true;
    m_error = errno;
    return false;
}

size_t FileByteSource::Read(char* buf, size_t n) {
    for (;;) {
        const ssize_t got = ::read(m_fd, buf, n);
        if (got >= 0) return static_cast<size_t>(got);
        // A signal that interrupts the read is no error; without the retry it would look like the
        // end.
        if (errno == EINTR) continue;
        m_error = errno;
        return 0;
    }
}

}  // namespace kowabi
