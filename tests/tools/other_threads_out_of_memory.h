// Memory that runs out on every thread but the test's, for as long as an object lives: the
// test program's operator new is replaced to throw std::bad_alloc there.
#pragma once

namespace kowabi::testing {

class OtherThreadsOutOfMemory {
  public:
    OtherThreadsOutOfMemory();
    ~OtherThreadsOutOfMemory();
    OtherThreadsOutOfMemory(const OtherThreadsOutOfMemory&) = delete;
    OtherThreadsOutOfMemory& operator=(const OtherThreadsOutOfMemory&) = delete;
};

}  // namespace kowabi::testing
