#include "tools/read_ahead_source.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <system_error>

#include "platform/files/file_byte_source.h"

namespace kowabi::tools {

ReadAheadSource::ReadAheadSource(FileByteSource& file) : file_(file) {
    if (pipe(wake_) != 0) wake_[0] = wake_[1] = -1;  // then only the file's end stops it
    try {
        thread_ = std::thread([this] { ReadFile(); });
    } catch (const std::system_error&) {
        // No thread to be had (tight limits): the file is read in the caller's turn instead.
    }
}

ReadAheadSource::~ReadAheadSource() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (wake_[1] >= 0) (void)!write(wake_[1], "", 1);
    if (thread_.joinable()) thread_.join();
    for (int fd : wake_) {
        if (fd >= 0) close(fd);
    }
}

bool ReadAheadSource::WaitReadable() {
    if (wake_[0] < 0) return true;
    pollfd fds[2] = {{file_.Descriptor(), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (poll(fds, 2, -1) < 0) {
        if (errno != EINTR) return true;  // the read then says what is wrong
    }
    return (fds[1].revents & POLLIN) == 0;
}

void ReadAheadSource::ReadFile() {
    for (;;) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || filled_ - taken_ < kBuffers; });
        if (stopping_) return;
        Buffer& buffer = buffers_[filled_ % kBuffers];
        lock.unlock();  // Read leaves a buffer alone until filled_ counts it
        if (!WaitReadable()) return;
        buffer.size = file_.Read(buffer.bytes(), kBufferSize);
        lock.lock();
        ++filled_;
        changed_.notify_all();
        if (buffer.size == 0) return;
    }
}

std::optional<std::span<char>> ReadAheadSource::Lend(std::size_t room) {
    if (!thread_.joinable() || room > kRoom || read_) return std::nullopt;
    std::unique_lock lock(mutex_);
    if (lent_ > 0) {
        taken_ = lent_ - 1;  // the borrower keeps only the last buffer lent
        changed_.notify_all();
    }
    if (over_) return std::span<char>();
    changed_.wait(lock, [this] { return filled_ > lent_; });
    Buffer& buffer = buffers_[lent_++ % kBuffers];
    over_ = buffer.size == 0;
    return std::span<char>(buffer.bytes(), buffer.size);
}

std::size_t ReadAheadSource::Read(char* buf, std::size_t n) {
    if (!thread_.joinable()) return file_.Read(buf, n);
    std::unique_lock lock(mutex_);
    read_ = true;
    for (;;) {
        changed_.wait(lock, [this] { return filled_ > taken_; });
        const Buffer& buffer = buffers_[taken_ % kBuffers];
        if (buffer.size == 0) return 0;  // over, and stays so
        if (offset_ < buffer.size) {
            lock.unlock();  // the thread leaves a buffer alone until taken_ passes it
            const std::size_t take = std::min(n, buffer.size - offset_);
            std::memcpy(buf, buffer.bytes() + offset_, take);
            offset_ += take;
            return take;
        }
        offset_ = 0;
        ++taken_;
        changed_.notify_all();
    }
}

}  // namespace kowabi::tools
