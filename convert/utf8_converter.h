// Document text in one of the document code pages, converted to UTF-8 as it streams past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kowabi {

// Converts text of code page 932 (Shift-JIS), 65001 (UTF-8) or 20932 (EUC-JP) to UTF-8, in
// parts of any size: a character that the end of one part cuts waits for the next. Each byte
// that starts no character of the code page is written as U+FFFD and counted; scanning goes on
// with the byte after it, so a broken sequence never swallows a good character behind it.
// Shift-JIS and EUC-JP are table-driven (charsets/multi_byte_table.h) with runs of ASCII copied
// sixteen bytes at a time; UTF-8 is checked and copied a vector block at a time (utf8_copy.h).
// With `references`, the decimal character references a browser made for characters the page
// cannot hold are written as those characters, by the window's rule
// (charsets/character_references.h); a run a part cuts waits for the next part.
class Utf8Converter {
  public:
    // The most bytes held back from one part: a run of references and the start of one more.
    static constexpr std::size_t kMostHeld = 160;
    // The most bytes Convert writes for n bytes of input (what was held back included).
    static constexpr std::size_t MaxOutput(std::size_t n) { return 3 * (n + kMostHeld); }

    // Any other code page is taken as 932, the document's default.
    explicit Utf8Converter(int codePage, bool references = false);

    // Writes the UTF-8 of in to out, which has room for MaxOutput(in.size()); returns the end.
    char* Convert(std::string_view in, char* out);
    // The input is over: a character still held back is written as U+FFFD for each byte.
    char* Finish(char* out);

    // Appending forms of the two above.
    void Convert(std::string_view in, std::string& out);
    void Finish(std::string& out);

    // Takes over from `after`, a converter of the same page that converted the text after this
    // one's: the bytes it holds and its counts join this one's. Text that ends after an LF leaves
    // nothing held, so parts cut after an LF may be converted side by side.
    void TakeOver(const Utf8Converter& after);

    // Bytes written as U+FFFD so far, and references written as their characters.
    std::uint64_t Replaced() const { return replaced_; }
    std::uint64_t References() const { return references_; }
    int CodePage() const { return codePage_; }

  private:
    // Converts what it can of [p, p + n); stops before a character the end cuts unless final.
    // Returns the bytes consumed.
    std::size_t Run(const unsigned char* p, std::size_t n, bool final, char*& out);

    int codePage_;
    bool convertReferences_;
    unsigned char held_[kMostHeld] = {};
    std::size_t heldLen_ = 0;
    std::uint64_t replaced_ = 0;
    std::uint64_t references_ = 0;
};

}  // namespace kowabi
