#include "platform/file_byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kowabi {

FileByteSource::~FileByteSource() {
    if (m_fd >= 0) ::close(m_fd);
}

int FileByteSource::OpenForReading(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

size_t FileByteSource::Read(char* buf, size_t n) {
    for (;;) {
        const ssize_t got = ::read(m_fd, buf, n);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno != EINTR) return 0;  // a read error ends the input
    }
}

}  // namespace kowabi
