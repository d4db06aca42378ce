#pragma once

// The loops that decode the bytes of one feed. Each body decodes [p, end), writing at out and
// moving it on, and returns where it stopped: at end, or at a final '%' whose escape the end
// cuts short ('%' as the last byte, or '%' and one hex digit as the last two). After each field
// end it sets fieldEnd to the output just past that CR LF. A CR LF of the input is one field
// end; a CR that is the very last byte is left for the caller to pair with an LF that may start
// the next feed.
//
// Vector stores may reach up to 66 bytes past the final output position, but never past
// out + 2 * (end - p), the most that the bytes consumed can produce.

namespace kowabi::form_decode {

using BodyFn = const char* (*)(const char* p, const char* end, char*& out, char*& fieldEnd);

const char* DecodeScalar(const char* p, const char* end, char*& out, char*& fieldEnd);

#if defined(__x86_64__) || defined(__i386__)
const char* DecodeSsse3(const char* p, const char* end, char*& out, char*& fieldEnd);
const char* DecodeAvx2(const char* p, const char* end, char*& out, char*& fieldEnd);
const char* DecodeAvx512(const char* p, const char* end, char*& out, char*& fieldEnd);
#endif

}  // namespace kowabi::form_decode
