#pragma once

// A byte-at-a-time form decoder over a whole input, written to be plainly right; the fast
// decoder is checked against it.

#include <string>
#include <string_view>
#include <vector>

namespace kowabi::testing {

struct ReferenceDecode {
    std::string out;
    // For each field end: the input position of the byte that ended the field, and the output
    // length just after its CR LF.
    std::vector<std::pair<size_t, size_t>> fieldEnds;
};

inline int RefHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

inline ReferenceDecode DecodeReference(std::string_view in) {
    ReferenceDecode r;
    size_t fieldStart = 0;
    auto endField = [&](size_t at) {
        r.out += "\r\n";
        fieldStart = r.out.size();
        r.fieldEnds.emplace_back(at, r.out.size());
    };
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        int hi = i + 2 < in.size() ? RefHex(in[i + 1]) : -1;
        int lo = i + 2 < in.size() ? RefHex(in[i + 2]) : -1;
        if (c == '%' && hi >= 0 && lo >= 0 && hi * 16 + lo != 0) {
            r.out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (c == '+' || c == '\t') {
            r.out += ' ';
        } else if (c == '&' || c == '\n') {
            endField(i);
        } else if (c == '\r') {
            endField(i);
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
        } else {
            r.out += c;
        }
    }
    if (r.out.size() != fieldStart) r.out += "\r\n\r\n";
    return r;
}

}  // namespace kowabi::testing
