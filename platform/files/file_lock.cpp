#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <time.h>

#include <cerrno>

namespace kowabi {
namespace {

constexpr long kPollNs = 5'000'000;  // 5 ms between tries

// Errors with which a file system says it keeps no locks at all.
bool NoLocksHere(int error) {
    return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP;
}

long long NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

int LockWholeFile(int fd, bool exclusive, int waitMs) {
    struct flock lock {};
    lock.l_type = static_cast<short>(exclusive ? F_WRLCK : F_RDLCK);
    lock.l_whence = SEEK_SET;  // start 0, length 0: the whole file, however it grows
    // Polled, not F_OFD_SETLKW: a lock someone keeps must end in a message, not a wait forever.
    const long long deadline = NowMs() + waitMs;
    for (;;) {
        if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
        const int error = errno;
        if (error == EINTR) continue;
        if (NoLocksHere(error)) return 0;
        if (error != EAGAIN && error != EACCES) return error;
        if (NowMs() >= deadline) return EAGAIN;
        const timespec pause{0, kPollNs};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace kowabi
