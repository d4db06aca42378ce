// An open file read by a thread of its own a few buffers ahead, so that reading and decoding
// overlap.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "convert/byte_source.h"

namespace kowabi {
class FileByteSource;
}

namespace kowabi::tools {

// Hands out the bytes of `file` as it would, read ahead by a second thread into kBuffers
// buffers, which it lends (ByteSource::Lend) with kRoom bytes of room, or copies out of. The file
// is read by that thread only, until its end or a read error (which `file` keeps, as ever) or until
// this source is destroyed: that stops the thread even while a pipe holds no bytes, and leaves
// unread what it had not read yet. When no thread can be started, the file is read directly.
class ReadAheadSource : public ByteSource {
  public:
    static constexpr std::size_t kBuffers = 6;
    static constexpr std::size_t kBufferSize = std::size_t{512} << 10;
    static constexpr std::size_t kRoom = std::size_t{64} << 10;

    explicit ReadAheadSource(FileByteSource& file);
    ~ReadAheadSource() override;
    ReadAheadSource(const ReadAheadSource&) = delete;
    ReadAheadSource& operator=(const ReadAheadSource&) = delete;

    std::size_t Read(char* buf, std::size_t n) override;
    // Lends room up to kRoom, unless Read was used.
    std::optional<std::span<char>> Lend(std::size_t room) override;

  private:
    struct Buffer {
        std::unique_ptr<char[]> room{new char[kRoom + kBufferSize]};
        char* bytes() const { return room.get() + kRoom; }
        std::size_t size = 0;  // 0: the file is over
    };

    void ReadFile();
    // Waits until the file has bytes to read or the source is being destroyed; false then.
    bool WaitReadable();

    FileByteSource& file_;
    Buffer buffers_[kBuffers];
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t filled_ = 0;  // buffers the thread filled so far
    std::size_t taken_ = 0;   // buffers Read used up so far
    std::size_t offset_ = 0;  // bytes of buffer taken_ already handed out
    std::size_t lent_ = 0;    // buffers Lend lent so far; taken_ counts those given back
    bool read_ = false;       // Read was used: no lending then
    bool over_ = false;       // Lend met the end
    bool stopping_ = false;
    int wake_[2] = {-1, -1};  // a pipe whose write end wakes the thread from its wait
    std::thread thread_;
};

}  // namespace kowabi::tools
