// How the edit shows document bytes that are no plain character: a visible glyph followed by
// invisible variation selectors that carry the bytes, so reading the edit back restores them.
#pragma once

#include <cstddef>
#include <string>

namespace kowabi::codec::marks {

// The glyphs: each is in the Japanese UI font, and none is a character of code page 932 or
// EUC-JP. UTF-8 text may hold them, but never with a selector after them: UTF-8 shows the
// bytes of a selector as marks.
inline constexpr char32_t kLoneCr = 0x21E6;    // ⇦ the carriage goes back, no new line
inline constexpr char32_t kLoneLf = 0x21E9;    // ⇩ a new line, no carriage return
inline constexpr char32_t kHexOpen = 0x3016;   // 〖 opens a byte shown in hex, as 〖81〗
inline constexpr char32_t kHexClose = 0x3017;  // 〗

// The longest mark in UTF-16 units: a character that carries three bytes (EUC-JP), each
// in a selector of two units; 〖81〗 and its selector take six.
inline constexpr size_t kLongest = 7;

// One variation selector per byte value. They draw nothing, take no width and join the
// cluster of the glyph before them, and the edit keeps them as they are.
char32_t Selector(unsigned char byte);
int SelectorByte(char32_t c);  // the byte it carries, or -1 when c is no selector

// Appends one code point as UTF-16.
void AppendCodePoint(std::u16string& out, char32_t c);

// The mark of a CR or an LF without its partner.
void AppendLoneBreak(std::u16string& out, unsigned char byte);
// The mark of a byte that starts no character: 〖81〗 and its selector.
void AppendHex(std::u16string& out, unsigned char byte);
// A character whose bytes the code page would write differently: the character itself,
// then one selector per byte.
void AppendWithBytes(std::u16string& out, char32_t shown, const unsigned char* bytes, size_t count);

}  // namespace kowabi::codec::marks
