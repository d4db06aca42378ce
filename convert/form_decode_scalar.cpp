#include "convert/form_decode_body.h"
#include "convert/form_decode_tables.h"

namespace kowabi::form_decode {

const char* DecodeScalar(const char* p, const char* end, char*& out, char*& fieldEnd) {
    char* o = out;
    while (p < end) {
        const auto c = static_cast<unsigned char>(*p);
        switch (kByteClass[c]) {
            case kLiteral:
                *o++ = static_cast<char>(c);
                ++p;
                break;
            case kSpace:
                *o++ = ' ';
                ++p;
                break;
            case kPercent:
                if (end - p >= 3) {
                    unsigned hi = kHexValue[static_cast<unsigned char>(p[1])];
                    unsigned lo = kHexValue[static_cast<unsigned char>(p[2])];
                    unsigned value = hi << 4 | lo;
                    // %00 stays as its three characters: a NUL would cut the document short.
                    if ((hi | lo) < 16 && value != 0) {
                        *o++ = static_cast<char>(value);
                        p += 3;
                        break;
                    }
                } else if (end - p == 1 || kHexValue[static_cast<unsigned char>(p[1])] != kNotHex) {
                    out = o;
                    return p;  // the rest of the escape may come with the next feed
                }
                // Not an escape: the '%' is kept and decoding goes on with the next byte.
                *o++ = '%';
                ++p;
                break;
            case kFieldEnd:
            case kCarriageReturn:
                o[0] = '\r';
                o[1] = '\n';
                o += 2;
                fieldEnd = o;
                if (c == '\r' && end - p >= 2 && p[1] == '\n') ++p;
                ++p;
                break;
        }
    }
    out = o;
    return p;
}

}  // namespace kowabi::form_decode
