// Waiting for a counter that other threads move on, as threads that take turns do.
#pragma once

#include <atomic>
#include <cstdint>

namespace kowabi::tools {

using TurnNumber = std::uint32_t;  // wraps round, as the values awaited do

// Returns once `value` holds `want`. Spins a little before it sleeps: the values awaited here
// come round within a fraction of a millisecond, sooner than a sleeping thread wakes.
inline void AwaitValue(const std::atomic<TurnNumber>& value, TurnNumber want) {
    constexpr int kSpins = 4000;
    for (int i = 0; i < kSpins; ++i) {
        if (value.load(std::memory_order_acquire) == want) return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    for (TurnNumber seen; (seen = value.load(std::memory_order_acquire)) != want;) {
        value.wait(seen);
    }
}

// Sets `value` and wakes those who await it.
inline void SetValue(std::atomic<TurnNumber>& value, TurnNumber now) {
    value.store(now, std::memory_order_release);
    value.notify_all();
}

// Turns 0, 1, 2, ... one after the other.
class Turn {
  public:
    using Number = TurnNumber;
    void Await(Number turn) const { AwaitValue(now_, turn); }
    // Ends the turn of the thread whose turn it is.
    void Pass() { SetValue(now_, now_.load(std::memory_order_relaxed) + 1); }
    // Only while no thread awaits it.
    void Reset() { now_.store(0); }

  private:
    std::atomic<Number> now_{0};
};

}  // namespace kowabi::tools
