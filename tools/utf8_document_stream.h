// The decoded document text of a run of inputs, each converted from its code page to UTF-8,
// written to one output in large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "convert/byte_source.h"
#include "convert/utf8_converter.h"
#include "tools/background_task.h"

namespace kowabi {
class SafeFileWriter;
}

namespace kowabi::tools {

// Decodes each input as DocumentStream does, then converts its text to UTF-8: from the code
// page given, or else from the one DetectCodePage finds in the first kDetectBytes of the
// document's text (all of it when shorter). Memory stays the same whatever the size of the
// input: the text read ahead for detection, one part being converted (in a second thread, and
// its second half in a third) while the next is decoded, and two output blocks.
class Utf8DocumentStream {
  public:
    static constexpr std::size_t kDetectBytes = std::size_t{64} << 10;
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

    // fromCodePage 932, 65001 or 20932; 0 detects it for each input. `references`: the
    // character references a browser made for characters the page cannot hold are written
    // as those characters.
    Utf8DocumentStream(SafeFileWriter& out, int fromCodePage, bool references);

    // Appends the UTF-8 text of one input. False when writing the output failed; a read error
    // of the input ends it as the end of the input would, and is the caller's to report.
    bool Decode(ByteSource& in);
    // Writes what is still held; false when the output failed.
    bool Flush();

    // The last input's code page, and how many of its bytes were written as U+FFFD.
    int CodePage() const { return converter_ ? converter_->CodePage() : 0; }
    std::uint64_t Replaced() const { return converter_ ? converter_->Replaced() : 0; }
    std::uint64_t References() const { return converter_ ? converter_->References() : 0; }

  private:
    // Has the text decoded so far converted and written, in the second thread.
    bool ConvertText(bool final);
    // Converts text into the block (writing the block first when it could overflow).
    bool WriteUtf8(std::string_view text, bool final);
    // The same, the part after `cut` (just after an LF) converted side by side with the part
    // before it, into the second block, and written after it.
    bool WriteUtf8InHalves(std::string_view text, std::size_t cut, bool final);
    bool WriteBlock();

    SafeFileWriter& out_;
    int from_;
    bool references_;
    std::string_view Text() const { return {text_[current_].get(), textUsed_}; }

    // Decoded text, not yet converted: one being decoded into while the other is converted.
    std::unique_ptr<char[]> text_[2];
    int current_ = 0;
    std::size_t textUsed_ = 0;
    bool writeFailed_ = false;  // written by the conversion job, read after Wait
    std::optional<Utf8Converter> converter_;
    std::unique_ptr<char[]> block_;
    std::size_t blockUsed_ = 0;
    std::size_t blockCapacity_;
    std::unique_ptr<char[]> second_;  // the UTF-8 of a part's second half
    BackgroundTask halves_;           // converts second halves, for the conversion job
    BackgroundTask converting_;       // last, so it stops before what its jobs use goes
};

}  // namespace kowabi::tools
