#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant: says which one, then aborts so that libFuzzer keeps the input.
#define KOWABI_FUZZ_CHECK(cond)                                                               \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)
