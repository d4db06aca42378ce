#include "convert/form_decoder.h"

#include <cstring>

#include "convert/form_decode_tables.h"

namespace kowabi {

using form_decode::kHexValue;
using form_decode::kNotHex;

FormDecoder::FormDecoder(Kernel kernel) : body_(form_decode::DecodeScalar) {
    if (!Supported(kernel)) return;
#if defined(__x86_64__) || defined(__i386__)
    if (kernel == Kernel::kSsse3) body_ = form_decode::DecodeSsse3;
    if (kernel == Kernel::kAvx2) body_ = form_decode::DecodeAvx2;
    if (kernel == Kernel::kAvx512) body_ = form_decode::DecodeAvx512;
#endif
}

// Finishes an escape held from the last feed with the first bytes of this one. Returns where
// decoding goes on.
const char* FormDecoder::TakeHeld(const char* p, const char* end, char*& o) {
    for (; p < end; ++p) {
        uint8_t digit = kHexValue[static_cast<unsigned char>(*p)];
        if (digit == kNotHex) break;
        if (heldLen_ == 1) {
            held_[heldLen_++] = *p;
            continue;
        }
        auto value =
            static_cast<uint8_t>(kHexValue[static_cast<unsigned char>(held_[1])] << 4 | digit);
        if (value == 0) break;  // %00 stays as its three characters
        *o++ = static_cast<char>(value);
        heldLen_ = 0;
        return p + 1;
    }
    if (p == end) return p;  // still too short: held on
    // Not an escape: the held bytes are text (a held digit is no special byte), and decoding
    // goes on with the byte that broke it.
    std::memcpy(o, held_, heldLen_);
    o += heldLen_;
    heldLen_ = 0;
    return p;
}

size_t FormDecoder::Decode(std::string_view in, char* out) {
    const char* p = in.data();
    const char* end = p + in.size();
    if (p == end) return 0;
    char* o = out;
    if (afterCR_) {
        afterCR_ = false;
        if (*p == '\n') ++p;
    }
    if (heldLen_ != 0) p = TakeHeld(p, end, o);

    char* fieldEnd = nullptr;
    if (heldLen_ == 0) {
        p = body_(p, end, o, fieldEnd);
        heldLen_ = static_cast<uint8_t>(end - p);  // an escape the end cut short
        std::memcpy(held_, p, heldLen_);
        afterCR_ = heldLen_ == 0 && end[-1] == '\r';
    }
    pending_ = fieldEnd != nullptr ? static_cast<size_t>(o - fieldEnd) : pending_ + (o - out);
    return static_cast<size_t>(o - out);
}

void FormDecoder::Decode(std::string_view in, std::string& out) {
    size_t size = out.size();
    out.resize(size + MaxOutput(in.size()));
    out.resize(size + Decode(in, out.data() + size));
}

size_t FormDecoder::Finish(char* out) {
    char* o = out;
    std::memcpy(o, held_, heldLen_);
    o += heldLen_;
    if (pending_ + heldLen_ != 0) {
        std::memcpy(o, "\r\n\r\n", 4);
        o += 4;
    }
    pending_ = 0;
    heldLen_ = 0;
    afterCR_ = false;
    return static_cast<size_t>(o - out);
}

void FormDecoder::Finish(std::string& out) {
    size_t size = out.size();
    out.resize(size + kMaxFinishOutput);
    out.resize(size + Finish(out.data() + size));
}

}  // namespace kowabi
