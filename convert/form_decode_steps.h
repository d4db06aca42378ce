#pragma once

// What the vector bodies of the form decoder share: the end of a feed, too short for a
// full-width step, runs through the same steps on padded copies, so that no step reads past the
// input or writes past the room the output has.

#include <cstddef>
#include <cstring>

#include "convert/form_decode_body.h"

namespace kowabi::form_decode {

// A step decodes positions [0, limit) of s (limit <= W), reading s up to s[W + 1], and stores
// at most W + 2 bytes from o on; it returns the bytes consumed, which stop after a field end.
// carried holds the positions (bits 0 and 1) at the start of the next step that are digits of
// an escape this one began.
template <class Carry>
using StepFn = size_t (*)(const char* s, unsigned limit, char*& o, char*& fieldEnd, Carry& carried);

template <size_t W, class Carry, StepFn<Carry> Step>
const char* FinishWithSteps(const char* p, const char* end, char*& out, char*& fieldEnd,
                            Carry carried) {
    // The last two bytes go to the scalar body: it holds an escape that they cut short.
    size_t n = static_cast<size_t>(end - p);
    if (n > 2) {
        char in[2 * W + 2] = {};
        std::memcpy(in, p, n);
        char decoded[3 * W + 4];
        char* o = decoded;
        char* lastEnd = nullptr;
        size_t q = 0;
        while (q < n - 2) q += Step(in + q, static_cast<unsigned>(n - 2 - q), o, lastEnd, carried);
        std::memcpy(out, decoded, static_cast<size_t>(o - decoded));
        if (lastEnd != nullptr) fieldEnd = out + (lastEnd - decoded);
        out += o - decoded;
        p += q;
    }
    p += (carried & 1) + (carried >> 1);
    return DecodeScalar(p, end, out, fieldEnd);
}

}  // namespace kowabi::form_decode
