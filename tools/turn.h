// Waiting for a counter that other threads move on, as threads that take turns do.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace kowabi::tools {

using TurnNumber = std::uint32_t;  // wraps round, as the values awaited do

// How long a waiter spins before it sleeps. The values awaited here mostly come round within a
// fraction of a millisecond, sooner than a sleeping thread wakes; on a virtual machine a thread
// that slept may not run again for a millisecond or more.
constexpr std::chrono::microseconds kTurnSpin{100};
// After a wait that outlasted its spin: the next is likely long too.
constexpr std::chrono::microseconds kBriefSpin{20};
// Long enough to ride over one part held up (a thread the machine set aside for a moment), for a
// waiter whose wait is short whenever the others keep up.
constexpr std::chrono::microseconds kLongSpin{2000};

// Returns once `value` holds `want` or `other`, with what it holds; spins for `spin` at most
// before it sleeps, and tells in `slept` whether it did.
TurnNumber AwaitEither(const std::atomic<TurnNumber>& value, TurnNumber want, TurnNumber other,
                       std::chrono::microseconds spin = kTurnSpin, bool* slept = nullptr);

// One thread's waits, each as long a spin as the last wait allows: long while waits end within
// it, brief after one that did not (the others are held up by something slower, an output or an
// input, and a thread that spins for it only takes a core from them).
class Patience {
  public:
    // AwaitEither; with only a brief spin when `idle`: what is awaited waits for something
    // slower.
    TurnNumber Await(const std::atomic<TurnNumber>& value, TurnNumber want, TurnNumber other,
                     bool idle = false);

  private:
    std::chrono::microseconds spin_ = kLongSpin;
};

// Returns once `value` holds `want`.
inline void AwaitValue(const std::atomic<TurnNumber>& value, TurnNumber want,
                       std::chrono::microseconds spin = kTurnSpin) {
    (void)AwaitEither(value, want, want, spin);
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
