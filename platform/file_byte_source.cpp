/*
 * Reads raw bytes from a descriptor that is either opened here or borrowed from standard input.
 * Both ways in pass through Adopt, which records who owns the descriptor.
 */
#include "platform/file_byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kowabi {

FileByteSource::~FileByteSource() {
    if (m_owned) ::close(m_fd);
}

bool FileByteSource::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    return Adopt(fd, true);
}

bool FileByteSource::OpenStandardInput() {
    return Adopt(STDIN_FILENO, false);
}

bool FileByteSource::Adopt(int fd, bool owned) {
    // Stored before the checks, so that the destructor closes an owned descriptor even when one of
    // them fails.
    m_fd = fd;
    m_owned = owned;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        m_error = errno;
        return false;
    }
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) {
        m_error = EISDIR;
        return false;
    }
    (void)::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);  // a hint; pipes refuse it
    return true;
}

size_t FileByteSource::Read(char* buf, size_t n) {
    for (;;) {
        const ssize_t got = ::read(m_fd, buf, n);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno == EINTR) continue;
        m_error = errno;
        return 0;
    }
}

}  // namespace kowabi
