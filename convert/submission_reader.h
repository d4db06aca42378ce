// Form data read as submissions: each line of a file one submission, its fields decoded and
// converted to UTF-8 by the charset of that submission alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/form_decoder.h"

namespace kowabi {

struct SubmissionField {
    std::string name;   // UTF-8; a field without '=' is all name
    std::string value;  // UTF-8
};

struct Submission {
    std::uint64_t line = 0;  // the line of the file it stands on, from 1
    int codePage = 0;        // what its bytes were converted from
    // In order, repeated names kept; an empty field ("&&", a trailing '&') is none.
    std::vector<SubmissionField> fields;
    std::uint64_t replaced = 0;    // bytes that became U+FFFD
    std::uint64_t references = 0;  // character references written as their characters
};

// Reads the text a TextModeReader delivers (each piece up to its first NUL: AsCString), cut
// anywhere, and hands on each submission as its line ends. A line ends at LF or CR (a CR LF is
// one end), as it ends a field for the decoder; a line without fields gives no submission.
// Each field is split at its first '=' before decoding, then name and value are decoded by
// FormDecoder and converted by Utf8Converter with references, from the code page DetectCodePage
// finds for the submission's own decoded text (its `_charset_` field first). Memory is that of
// the longest submission, whatever their number.
class SubmissionReader {
  public:
    // Called with each submission; the reference is valid during the call. False stops the
    // reading: Feed and Finish then return false and read no more.
    using Sink = std::function<bool(const Submission&)>;

    explicit SubmissionReader(Sink sink, FormDecoder::Kernel kernel = FormDecoder::Best());

    bool Feed(std::string_view text);
    // The input is over: a submission the end cut short is handed on as it stands. The reader
    // is then ready for a new input, its lines counted from 1.
    bool Finish();

    std::uint64_t Replaced() const { return replaced_; }
    std::uint64_t References() const { return references_; }

  private:
    struct RawField {
        std::string name;
        std::string value;
        bool hasEquals = false;
    };

    void EndField();
    bool EndLine();
    void Decode(std::string_view raw, std::string& out);
    void Convert(std::string_view in, std::string& out);

    Sink sink_;
    FormDecoder decoder_;
    std::string raw_;                // the field being read, as the file has it
    std::vector<RawField> decoded_;  // the submission's fields so far, decoded; reused
    std::size_t fieldCount_ = 0;     // of decoded_, those in use
    std::string joined_;             // the submission's decoded text, for detection
    Submission submission_;
    std::uint64_t line_ = 1;
    std::uint64_t replaced_ = 0;
    std::uint64_t references_ = 0;
    bool afterCR_ = false;  // the last byte was a CR: an LF next is part of its line end
    bool stopped_ = false;
};

// The charset name a code page is known by on the web ("Shift_JIS", "UTF-8", "EUC-JP").
const char* CharsetNameOfCodePage(int codePage);

}  // namespace kowabi
