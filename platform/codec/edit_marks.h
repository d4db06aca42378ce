// How the edit's text holds document bytes that are no plain character: a visible glyph
// followed by one carrier per byte. A carrier is a lone low surrogate (U+DC00 + the byte),
// which no valid text can hold, so a mark never takes a code point that real text uses:
// variation selectors, tag characters and U+FFFC stand as themselves beside marks.
//
// This is the codec's own text. The window system's edit cannot hold lone surrogates: it
// holds each mark as one inline object that carries this text (platform/qt/mark_objects.h).
#pragma once

#include <cstddef>
#include <string>

namespace kowabi::codec::marks {

// The glyphs: each is in the Japanese UI font.
inline constexpr char32_t kLoneCr = 0x21E6;    // ⇦ the carriage goes back, no new line
inline constexpr char32_t kLoneLf = 0x21E9;    // ⇩ a new line, no carriage return
inline constexpr char32_t kHexOpen = 0x3016;   // 〖 opens a byte shown in hex, as 〖81〗
inline constexpr char32_t kHexClose = 0x3017;  // 〗

// The longest mark in UTF-16 units: a run of character references carries up to 128 bytes
// and shows up to 16 characters (charsets/character_references.h); 〖81〗 and its carrier take
// five.
inline constexpr size_t kLongest = 128 + 2 * 16;

// The carrier of one byte, and the byte a unit carries (-1: it is no carrier).
char16_t Carrier(unsigned char byte);
int CarrierByte(char16_t unit);

// Appends one code point as UTF-16.
void AppendCodePoint(std::u16string& out, char32_t c);

// The mark of a CR or an LF without its partner.
void AppendLoneBreak(std::u16string& out, unsigned char byte);
// The mark of a byte that starts no character: 〖81〗 and its carrier.
void AppendHex(std::u16string& out, unsigned char byte);
// A character whose bytes the code page would write differently: the character itself,
// then one carrier per byte.
void AppendWithBytes(std::u16string& out, char32_t shown, const unsigned char* bytes, size_t count);
// A run of character references: one carrier per byte first, then the characters they make.
void AppendReferences(std::u16string& out, const std::u32string& shown, const unsigned char* bytes,
                      size_t count);

}  // namespace kowabi::codec::marks
