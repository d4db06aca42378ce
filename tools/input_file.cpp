/*
 * Reads a named file or standard input through a bare descriptor, keeping the errno of a failed
 * call in error_, since Read returns 0 both at the end and on an error.
 */
#include "tools/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kowabi::tools {

InputFile::~InputFile() {
    if (owned_) close(fd_);
}

bool InputFile::Open(const std::string& path) {
    if (path == "-") {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            return false;
        }
        // Set before the checks below, so the destructor closes the descriptor even when they
        // fail.
        owned_ = true;
    }
    struct stat st {};
    if (fstat(fd_, &st) != 0) {
        error_ = errno;
        return false;
    }
    // Opening a folder read-only succeeds, so it is refused here.
    if (S_ISDIR(st.st_mode)) {
        error_ = EISDIR;
        return false;
    }
    (void)posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);  // a hint; pipes refuse it
    return true;
}

size_t InputFile::Read(char* buf, size_t n) {
    for (;;) {
        const ssize_t got = read(fd_, buf, n);
        if (got >= 0) return static_cast<size_t>(got);
        if (errno == EINTR) continue;
        error_ = errno;
        return 0;
    }
}

}  // namespace kowabi::tools
