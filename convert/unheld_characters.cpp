#include "convert/unheld_characters.h"

#include "charsets/utf8_sequence.h"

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
    char bytes[4];
    return std::string(bytes, charset::PutUtf8(c, bytes));
}

}  // namespace kowabi
