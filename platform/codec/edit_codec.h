// The code page boundary of a document edit: the document's bytes in, the edit's text
// (UTF-16, as the window system's edit holds it) out, and the edit's text back to bytes.
// Pure code: both backends show and read documents through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "convert/unheld_characters.h"

namespace kowabi::charsets {
struct MultiByteTable;
}

namespace kowabi::codec {

class CodePageRules;

// A character the code page cannot hold, read back as "?": where that "?" stands in the
// bytes, and the character it stands for.
using Unheld = kowabi::UnheldCharacter;

// What an edit's text reads back as.
struct ReadBack {
    std::string bytes;
    // Characters the code page cannot hold, written as "?" (typed or pasted ones).
    int replaced = 0;
    // Each of them, in order: a save can write them otherwise, a code page switch keep them.
    std::vector<Unheld> unheld;
};

// Lossless: for any bytes B without NUL, FromEdit(ToEdit(B)).bytes == B.
// - Only CR LF is a line break ('\n' in the edit's text). A lone CR, a lone LF and a byte
//   that starts no character show as visible marks (edit_marks.h) and read back as those
//   bytes.
// - A character the code page would write as other bytes (a duplicate in the extension
//   rows of 932) shows as itself, marked, and still reads back as its own bytes.
// - Code pages: 932 (Shift-JIS), 65001 (UTF-8), 20932 (EUC-JP), and any single- or
//   double-byte page iconv knows as CP<n> (code_page_rules.h).
// - Text typed or pasted reads back as the code page writes it, and a character the code
//   page cannot hold as one "?".
// A mark, or a marked character, is one unit of the text: see edit_units.h.
class EditCodec {
  public:
    // The document's code page is chosen by the caller (res/code_page.h), not here.
    // `references`: decimal character references a browser made for characters the page
    // cannot hold show as those characters, each run one mark (charsets/character_references.h).
    explicit EditCodec(int codePage, bool references = false);

    int CodePage() const { return codePage_; }
    bool References() const { return references_; }

    std::u16string ToEdit(std::string_view bytes) const;
    ReadBack FromEdit(std::u16string_view text) const;

    // The length of the mark or marked character that starts at text[i], exactly as ToEdit
    // writes it, or 0 when none starts there. When `bytes` is given, the bytes it carries
    // are appended to it.
    size_t MarkLength(std::u16string_view text, size_t i, std::string* bytes = nullptr) const;

    // The edit position of the character of `bytes` that holds byte `bytePosition` (its
    // start: a position inside a character clamps to the character's start). Past the end
    // means the end.
    size_t EditPosition(std::string_view bytes, size_t bytePosition) const;

  private:
    size_t ReferenceLength(std::u16string_view text, size_t i, std::string* bytes) const;
    // The page whose references show as characters, or null when none do.
    const charsets::MultiByteTable* ReferenceTable() const;

    int codePage_;
    bool references_;
    const CodePageRules* page_;
};

}  // namespace kowabi::codec
