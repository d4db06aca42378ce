// Which code page a document's bytes are in: Shift-JIS, UTF-8 or EUC-JP.
#pragma once

#include <string_view>

namespace kowabi {

inline constexpr int kCodePageShiftJis = 932;
inline constexpr int kCodePageUtf8 = 65001;
inline constexpr int kCodePageEucJp = 20932;

// Whether the text given is the whole document or only its first part (a stream reads ahead a
// bounded part of a long one): a character that the end of a first part cuts is no error.
enum class TextExtent { kWhole, kFirstPart };

// The code page that a `_charset_` field's value names ("Shift_JIS", "Windows-31J", "UTF-8",
// "EUC-JP", in any case), or 0 when it names none of them.
int CodePageOfCharsetName(std::string_view name);

// The code page of a document: the decoded text of a form, one field a line as name=value.
// 1. A field `_charset_` decides when its value names one of the three code pages: the first
//    line (at the start of the text or after an LF) that begins "_charset_=" and whose value,
//    up to CR, LF or the end, is such a name. Browsers fill that field with the form's charset.
// 2. UTF-8 when the text is valid UTF-8 with at least one multi-byte sequence, or when the
//    bytes that are not are few beside the valid sequences (a field cut short by bytes in the
//    middle of a character leaves one such byte); but not when those sequences are all
//    two-byte letters beyond Latin (Greek, Cyrillic...) and the text is whole Shift-JIS: that
//    is half-width katakana, which make such pairs by chance.
// 3. EUC-JP when the text is valid EUC-JP with at least one two-byte character and is not
//    valid Shift-JIS, or when its EUC-JP reading is clearly more likely Japanese text than its
//    Shift-JIS one (kana, punctuation and common kanji against half-width katakana, rare
//    kanji, user-defined characters and bytes that make no character).
// 4. Otherwise 932, the document's default; a text of ASCII only stays 932.
// Linear in the text's length: one pass counts UTF-8 until the text can no longer be UTF-8
// (UTF-8 text seldom needs more), one reads Shift-JIS and EUC-JP together. The first call
// builds two 64 KiB lookup tables, which the process keeps; no other memory of its own.
int DetectCodePage(std::string_view text, TextExtent extent = TextExtent::kWhole);

}  // namespace kowabi
