#include "convert/unheld_characters.h"

namespace kowabi {

std::string CharacterReference(char32_t c) {
    return "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
}

std::string WithCharacterReferences(std::string_view bytes, const UnheldCharacters& unheld) {
    std::string out;
    out.reserve(bytes.size() + unheld.size() * 9);
    size_t done = 0;  // bytes before this are in out
    for (const UnheldCharacter& u : unheld) {
        if (u.at < done || u.at >= bytes.size() || bytes[u.at] != '?') continue;
        out.append(bytes, done, u.at - done);
        out += CharacterReference(u.c);
        done = u.at + 1;
    }
    out.append(bytes, done);
    return out;
}

std::string Utf8Of(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace kowabi
