/*
 * Builds the plain and the hex form of a text in one pass each, differing in how they treat a line
 * end that is not CR LF.
 */
#include "convert/save_forms.h"

namespace kowabi {

std::string ToPlainForm(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looks at the input, not at out, so a CR LF already there gets no second CR.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string ToHexForm(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(3 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "\r\n";
            // Together with the loop's own step this passes both bytes: "A\r\nB" gives
            // "%41\r\n%42".
            ++i;
            continue;
        }
        const auto b = static_cast<unsigned char>(text[i]);
        out += '%';
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    }
    return out;
}

}  // namespace kowabi
