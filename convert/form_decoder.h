#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/form_decode_body.h"
#include "convert/vector_kernel.h"

namespace kowabi {

// Decodes URL-encoded form data into one field per line, fed piece by piece.
//
// '&' and LF end a field, and so does a CR (a CR LF is one line end); a field end writes CR LF.
// '+' and TAB give a space; %XX with hex digits of either case gives that byte, except %00,
// which stays as its three characters. A '%' not followed by two hex digits stays a '%', and
// decoding goes on with the next byte. Every other byte is copied unchanged.
//
// The output does not depend on where the input is cut into feeds: an escape or a CR LF that a
// feed boundary splits is held and finished with the next feed.
class FormDecoder {
  public:
    // The decoding loops this machine may run, slowest first; all give the same bytes.
    using Kernel = VectorKernel;
    static bool Supported(Kernel kernel) { return VectorKernelSupported(kernel); }
    static Kernel Best() { return BestVectorKernel(); }

    // An unsupported kernel falls back to the scalar one.
    explicit FormDecoder(Kernel kernel = Best());

    // Room that Decode of inputSize bytes may use: each byte gives at most two, and an escape
    // held from the previous feed may add its two.
    static constexpr size_t MaxOutput(size_t inputSize) { return 2 * inputSize + 2; }
    // Room that Finish may use: a held escape and CR LF CR LF.
    static constexpr size_t kMaxFinishOutput = 6;

    // Decodes the next feed into out, which has room for MaxOutput(in.size()) bytes; returns the
    // number of bytes written.
    size_t Decode(std::string_view in, char* out);
    void Decode(std::string_view in, std::string& out);  // appends

    // Ends the input: a held partial escape is written as it stands, and an unfinished field
    // gets CR LF CR LF. The decoder is then ready for a new input.
    size_t Finish(char* out);
    void Finish(std::string& out);

    // Bytes written since the last field end: the output minus these is what whole fields make.
    size_t PendingBytes() const { return pending_; }

  private:
    const char* TakeHeld(const char* p, const char* end, char*& o);

    form_decode::BodyFn body_;
    size_t pending_ = 0;
    char held_[2] = {};  // the '%' and perhaps a hex digit of an escape a feed cut short
    uint8_t heldLen_ = 0;
    bool afterCR_ = false;  // the last feed ended with a CR: an LF starting this one is its pair
};

}  // namespace kowabi
