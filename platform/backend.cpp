/*
 * Holds one process-wide backend pointer without owning it; asking for the backend before one is
 * installed prints a message and aborts.
 */
#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

namespace kowabi {

namespace {
Backend* g_backend = nullptr;
}

Backend& CurrentBackend() {
    if (g_backend == nullptr) {
        std::fputs("kowabi: no window system backend installed\n", stderr);
        std::abort();
    }
    return *g_backend;
}

void SetBackend(Backend* backend) {
    g_backend = backend;
}

}  // namespace kowabi
