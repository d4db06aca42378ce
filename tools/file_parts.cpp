#include "tools/file_parts.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "convert/form_parts.h"
#include "tools/turn.h"

namespace kowabi::tools {
namespace {

// Reads n bytes at offset; false when the file gave fewer (an error, or it shrank).
bool ReadAt(int fd, char* buf, std::size_t n, std::uint64_t offset) {
    while (n > 0) {
        const ssize_t got = pread(fd, buf, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        buf += got;
        n -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// What a worker found for a ticket: a part, or that the run stops there.
struct Found {
    bool part = false;
    std::uint64_t start = 0;  // the part's place in the file
    std::uint64_t end = 0;
    bool endsInput = false;
};

// Ticket t, the t-th stride, is read and worked on in slot t % slots once the slot's last part,
// ticket t - slots, is written.
class PartsRun {
  public:
    PartsRun(int fd, std::uint64_t from, std::uint64_t to, PartWork& work, const PartLayout& layout)
        : fd_(fd), from_(from), to_(to), work_(work), layout_(layout), slots_(layout.Slots()) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            slots_[i].room.reset(new char[kPartRoom + layout.MostBytes()]);
            slots_[i].turn.store(static_cast<TurnNumber>(i));
        }
    }

    FileParts::Outcome Go() {
        std::vector<std::thread> workers;
        try {
            for (std::size_t i = 0; i < layout_.workers; ++i)
                workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // Fewer workers: they take the strides as they come.
        }
        FileParts::Outcome outcome{from_, false, false};
        if (!workers.empty()) outcome = WriteParts();
        Stop();
        for (std::thread& worker : workers) worker.join();
        return outcome;
    }

  private:
    static constexpr TurnNumber kStopped = ~TurnNumber{0};
    // A write that takes longer than this is to an output slower than the workers: they then
    // sleep soon while they wait for it, rather than spin.
    static constexpr std::chrono::microseconds kSlowWrite{50};

    struct Slot {
        std::unique_ptr<char[]> room;
        char* bytes() const { return room.get() + kPartRoom; }
        std::atomic<TurnNumber> turn{0};  // the ticket that may use it next, or kStopped
        std::atomic<TurnNumber> done{0};  // the ticket's number + 1 once it is found
        Found found;
    };

    std::size_t SlotOf(TurnNumber ticket) const { return ticket % slots_.size(); }

    void Work() {
        Patience patience;
        for (;;) {
            const TurnNumber ticket = tickets_.fetch_add(1);
            Slot& slot = slots_[SlotOf(ticket)];
            // While the output keeps up, a wait for a slot is a wait for a part held up.
            const bool slow = slowOutput_.load(std::memory_order_relaxed);
            if (patience.Await(slot.turn, ticket, kStopped, slow) == kStopped) return;
            Found found;
            if (!stopping_.load(std::memory_order_acquire)) found = Find(ticket, slot.bytes());
            if (found.part && !WorkOn(ticket, found)) found = {};
            if (!found.part) {
                stopping_.store(true, std::memory_order_release);  // no later stride is needed
            }
            slot.found = found;
            SetValue(slot.done, ticket + 1);
            if (!found.part) return;
        }
    }

    // False when the work ran out of memory: the parts end before it, and the caller's reading
    // on from there meets the shortage in its own thread, where it is reported.
    bool WorkOn(TurnNumber ticket, const Found& found) {
        Slot& slot = slots_[SlotOf(ticket)];
        const std::size_t at = static_cast<std::size_t>(found.start - StrideStart(ticket));
        try {
            work_.Work(SlotOf(ticket), std::span<char>(slot.bytes() + at, found.end - found.start),
                       found.endsInput);
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    std::uint64_t StrideStart(TurnNumber ticket) const {
        return from_ + std::uint64_t{ticket} * layout_.stride;
    }

    // Reads the stride of a ticket and as much of the next as it takes to find the part's end.
    Found Find(TurnNumber ticket, char* bytes) const {
        const std::uint64_t start = StrideStart(ticket);
        const std::uint64_t next = start + layout_.stride;
        if (next >= to_) return {};  // the last stride, and the file may go on
        std::size_t held =
            static_cast<std::size_t>(std::min(to_, next + layout_.firstReach) - start);
        if (!ReadAt(fd_, bytes, held, start)) return {};
        const std::size_t first = ticket == 0 ? 0 : CutAfter(bytes, held, 0);
        if (first == std::string_view::npos) return {};
        std::size_t cut = CutAfter(bytes, held, layout_.stride);
        const std::size_t most =
            static_cast<std::size_t>(std::min(to_, next + layout_.stride) - start);
        if (cut == std::string_view::npos && held < most) {
            if (!ReadAt(fd_, bytes + held, most - held, start + held)) return {};
            held = most;
            cut = CutAfter(bytes, held, layout_.stride);
        }
        if (cut == std::string_view::npos) return {};
        return {true, start + first, start + cut,
                EndsInput(std::string_view(bytes + first, cut - first))};
    }

    // Where the part after the stride start at `at` begins: looked for in at most one stride of
    // bytes from there, so that both workers that look for it, the one of the stride before and
    // the one of the stride, find the same.
    std::size_t CutAfter(const char* bytes, std::size_t held, std::size_t at) const {
        const std::size_t reach = std::min(held - at, layout_.stride);
        const std::size_t cut = FirstFreshStart(std::string_view(bytes + at, reach));
        return cut == std::string_view::npos ? cut : at + cut;
    }

    // Writes the parts in the order of the file while each starts where the last ended.
    FileParts::Outcome WriteParts() {
        FileParts::Outcome outcome{from_, false, false};
        Patience patience;
        for (TurnNumber ticket = 0;; ++ticket) {
            Slot& slot = slots_[SlotOf(ticket)];
            patience.Await(slot.done, ticket + 1, ticket + 1);
            const Found found = slot.found;
            // A part that does not start where the last ended was read from a file that changed.
            if (!found.part || found.start != outcome.end) return outcome;
            const auto writing = std::chrono::steady_clock::now();
            if (!work_.Write(SlotOf(ticket))) {
                outcome.failed = true;
                return outcome;
            }
            slowOutput_.store(std::chrono::steady_clock::now() - writing > kSlowWrite,
                              std::memory_order_relaxed);
            outcome.end = found.end;
            if (found.endsInput) {
                outcome.inputEnded = true;
                return outcome;
            }
            SetValue(slot.turn, ticket + static_cast<TurnNumber>(slots_.size()));
        }
    }

    // Lets every worker see that the run is over, however far it had gone.
    void Stop() {
        stopping_.store(true, std::memory_order_release);
        for (Slot& slot : slots_) SetValue(slot.turn, kStopped);
    }

    const int fd_;
    const std::uint64_t from_;
    const std::uint64_t to_;
    PartWork& work_;
    const PartLayout layout_;
    std::vector<Slot> slots_;
    std::atomic<TurnNumber> tickets_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> slowOutput_{false};
};

}  // namespace

std::size_t PartLayout::DefaultWorkers() {
    // The cores this process may run on, which taskset or a container may make fewer than the
    // machine's.
    cpu_set_t set;
    const std::size_t cores = sched_getaffinity(0, sizeof set, &set) == 0
                                  ? static_cast<std::size_t>(CPU_COUNT(&set))
                                  : std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores <= 1 ? 1 : cores - 1, 2, kMostWorkers);
}

std::optional<Stretch> StretchToCut(int fd, std::uint64_t back, const PartLayout& layout) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0 || static_cast<std::uint64_t>(at) < back) return std::nullopt;
    const Stretch stretch{static_cast<std::uint64_t>(at) - back,
                          static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0))};
    if (!FileParts::Splits(stretch.from, stretch.to, layout)) return std::nullopt;
    return stretch;
}

PartsEnd ReadOn(FileByteSource& in, const Stretch& stretch, const FileParts::Outcome& done) {
    if (done.failed) return PartsEnd::kFailed;
    if (done.inputEnded) return PartsEnd::kInputOver;
    if (done.end == stretch.from) return PartsEnd::kNone;
    // A failed seek is the input's error, which the caller reports.
    return in.SkipTo(done.end) ? PartsEnd::kReadOn : PartsEnd::kInputOver;
}

bool FileParts::Splits(std::uint64_t from, std::uint64_t to, const Layout& layout) {
    return layout.stride > 0 && layout.workers > 0 && to > from &&
           to - from >= 2 * std::uint64_t{layout.stride};
}

FileParts::Outcome FileParts::Run(int fd, std::uint64_t from, std::uint64_t to, PartWork& work,
                                  const Layout& layout) {
    if (!Splits(from, to, layout)) return {from, false, false};
    PartLayout checked = layout;
    checked.firstReach = std::min(layout.firstReach, layout.stride);
    checked.workers = std::min(layout.workers, PartLayout::kMostWorkers);
    return PartsRun(fd, from, to, work, checked).Go();
}

}  // namespace kowabi::tools
