#include "convert/unheld_characters.h"

#include "charsets/utf8_sequence.h"

namespace kowabi {

std::string CharacterReference(char32_t c) {
    return "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
}

namespace {

// Calls f with each character that is written as a reference: one whose "?" still stands in
// bytes, each position once, in order.
template <typename F>
void ForEachReference(std::string_view bytes, const UnheldCharacters& unheld, F f) {
    size_t after = 0;  // past the last one written
    for (const UnheldCharacter& u : unheld) {
        if (u.at < after || u.at >= bytes.size() || bytes[u.at] != '?') continue;
        f(u);
        after = u.at + 1;
    }
}

}  // namespace

std::string WithCharacterReferences(std::string_view bytes, const UnheldCharacters& unheld) {
    std::string out;
    out.reserve(bytes.size() + unheld.size() * 9);
    size_t done = 0;  // bytes before this are in out
    ForEachReference(bytes, unheld, [&](const UnheldCharacter& u) {
        out.append(bytes, done, u.at - done);
        out += CharacterReference(u.c);
        done = u.at + 1;
    });
    out.append(bytes, done);
    return out;
}

std::vector<std::size_t> PositionsAfterReferences(const std::vector<int>& positions,
                                                  std::string_view bytes,
                                                  const UnheldCharacters& unheld) {
    std::vector<std::pair<std::size_t, std::size_t>> grows;  // at, and how much longer
    ForEachReference(bytes, unheld, [&](const UnheldCharacter& u) {
        grows.emplace_back(u.at, CharacterReference(u.c).size() - 1);
    });
    std::vector<std::size_t> moved;
    std::size_t shift = 0;
    auto next = grows.begin();
    for (const int position : positions) {
        const auto at = static_cast<std::size_t>(position);
        for (; next != grows.end() && next->first < at; ++next) shift += next->second;
        moved.push_back(at + shift);
    }
    return moved;
}

std::string Utf8Of(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    char bytes[4];
    return std::string(bytes, charset::PutUtf8(c, bytes));
}

}  // namespace kowabi
