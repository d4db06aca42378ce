// In a file of its own so that no caller sees operator new and operator delete inlined (the
// compiler would take free() after an inlined operator new for a mismatch).
#include "tests/tools/other_threads_out_of_memory.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> gFailing{false};
std::thread::id gAllowed;

}  // namespace

void* operator new(std::size_t size) {
    if (gFailing.load(std::memory_order_acquire) && std::this_thread::get_id() != gAllowed) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace kowabi::testing {

OtherThreadsOutOfMemory::OtherThreadsOutOfMemory() {
    gAllowed = std::this_thread::get_id();
    gFailing.store(true, std::memory_order_release);
}

OtherThreadsOutOfMemory::~OtherThreadsOutOfMemory() {
    gFailing.store(false, std::memory_order_release);
}

}  // namespace kowabi::testing
