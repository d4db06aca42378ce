/*
 * Waits for an atomic counter by polling it for a limited time and then sleeping on it, with the
 * length of each polling phase chosen from how the thread's previous wait went.
 */
#include "tools/turn.h"

#include <sched.h>

namespace kowabi::tools {
namespace {

constexpr int kPausesBetweenClocks = 64;  // a few microseconds on a current core

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

TurnNumber AwaitEither(const std::atomic<TurnNumber>& value, TurnNumber want, TurnNumber other,
                       std::chrono::microseconds spin, bool* slept) {
    using Clock = std::chrono::steady_clock;
    const auto holds = [&](TurnNumber seen) { return seen == want || seen == other; };
    if (slept != nullptr) *slept = false;
    TurnNumber seen = value.load(std::memory_order_acquire);
    if (holds(seen)) return seen;
    const Clock::time_point until = Clock::now() + spin;
    do {
        for (int i = 0; i < kPausesBetweenClocks; ++i) {
            seen = value.load(std::memory_order_acquire);
            if (holds(seen)) return seen;
            Pause();
        }
        // A thread that this core would rather run (more threads than cores) runs now.
        sched_yield();
    } while (Clock::now() < until);
    // Set once the spin has run out, even if the value arrives before the thread blocks. The wait
    // below returns at once when the value is no longer the one seen, so a change in between is
    // not missed.
    if (slept != nullptr) *slept = true;
    while (!holds(seen = value.load(std::memory_order_acquire))) value.wait(seen);
    return seen;
}

TurnNumber Patience::Await(const std::atomic<TurnNumber>& value, TurnNumber want, TurnNumber other,
                           bool idle) {
    bool slept = false;
    const TurnNumber seen = AwaitEither(value, want, other, idle ? kBriefSpin : spin_, &slept);
    // An idle wait counts too: one that ends within its brief spin makes the next ordinary spin
    // long.
    spin_ = slept ? kBriefSpin : kLongSpin;
    return seen;
}

}  // namespace kowabi::tools
