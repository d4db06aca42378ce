// A stretch of a regular file cut into parts that decode each on its own, read with pread and
// worked on by a few threads side by side, each part while it is still in its thread's cache,
// and handed back in the order of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/files/file_byte_source.h"

namespace kowabi::tools {

// What is done with the parts. Work runs in the workers, Write in the thread that called
// FileParts::Run, one part after the other in the order of the file. Each part is worked on in
// one of the layout's slots, the work's own buffers: a slot holds one part from its Work until
// its Write has returned.
class PartWork {
  public:
    virtual ~PartWork() = default;
    // raw: the part, which decodes alone to what it decodes to in the whole, with kPartRoom
    // writable bytes before it. endsInput: a Ctrl-Z in it ends the input.
    virtual void Work(std::size_t slot, std::span<char> raw, bool endsInput) = 0;
    // False stops the run: no part is written after it.
    virtual bool Write(std::size_t slot) = 0;
};

// Where a stretch is cut into parts, and how many threads work on them.
struct PartLayout {
    static constexpr std::size_t kStride = std::size_t{64} << 10;
    // More measured faster on a quiet machine but, sharing a busy host, a worker put off its core
    // held up the parts behind it: runs several times as long now and then.
    static constexpr std::size_t kMostWorkers = 8;
    // One worker for each core this process may use but the writer's, at least two.
    static std::size_t DefaultWorkers();

    // A part starts at the first place where decoding may begin afresh after the start of each
    // stride, looked for as far as the next stride.
    std::size_t stride = kStride;
    // Bytes read past a stride at first to find where the next part starts; the rest of the
    // next stride only when they hold no such place.
    std::size_t firstReach = std::size_t{8} << 10;
    std::size_t workers = DefaultWorkers();

    // The most bytes of a part.
    std::size_t MostBytes() const { return 2 * stride; }
    // Parts being read, worked on or awaiting their turn to be written: a few for each worker,
    // so that one slow part does not hold up the others.
    std::size_t Slots() const { return 3 * workers; }
};

class FileParts {
  public:
    using Layout = PartLayout;

    struct Outcome {
        // Where the parts written end: `from` when none were, and a place where decoding may
        // begin afresh, unless the input ended.
        std::uint64_t end = 0;
        bool inputEnded = false;  // the last part written held a Ctrl-Z
        bool failed = false;      // a Write returned false
    };

    // Whether Run would work on any part of [from, to): a stretch of two strides or more.
    static bool Splits(std::uint64_t from, std::uint64_t to, const Layout& layout);

    // Works on the parts of the bytes of fd from `from`, where decoding may begin afresh, to `to`,
    // the file's size when it was looked at. Stops early, with the parts before written, where a
    // stride holds no place to cut it (a line as long as a stride), where a read fails or ends
    // short (the caller's reading from `end` meets the same), or when no thread can be started;
    // the last stride is never worked on, as the file may go on past it. Memory: the layout's
    // slots, each MostBytes.
    static Outcome Run(int fd, std::uint64_t from, std::uint64_t to, PartWork& work,
                       const Layout& layout);
};

// A stretch of a file's bytes, [from, to).
struct Stretch {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
};

// What is left of fd to read when it is a regular file and that is long enough to cut: from
// `back` bytes before its offset (bytes read already, which start a part) to its size.
std::optional<Stretch> StretchToCut(int fd, std::uint64_t back, const PartLayout& layout);

// How reading an open file in parts ended.
enum class PartsEnd {
    kNone,       // no part was written, and the file reads on where it stood
    kReadOn,     // parts were written, and the file reads on where they end
    kInputOver,  // a Ctrl-Z ended the input, or the file could not seek on (its Error() says why)
    kFailed,     // a Write failed
};

// Moves `in` on to where the parts of `stretch` ended, and says how they did.
PartsEnd ReadOn(FileByteSource& in, const Stretch& stretch, const FileParts::Outcome& done);

// Works on what is left of `in` in parts when StretchToCut finds it long enough, with the work
// `make(layout)` gives (made only then); `in` then reads on where the parts end.
template <typename MakeWork>
PartsEnd RunParts(FileByteSource& in, std::uint64_t back, MakeWork&& make) {
    const PartLayout layout;
    const std::optional<Stretch> stretch = StretchToCut(in.Descriptor(), back, layout);
    if (!stretch) return PartsEnd::kNone;
    auto work = make(layout);
    return ReadOn(in, *stretch,
                  FileParts::Run(in.Descriptor(), stretch->from, stretch->to, work, layout));
}

}  // namespace kowabi::tools
