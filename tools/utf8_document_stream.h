// The decoded document text of a run of inputs, each converted from its code page to UTF-8,
// written to one output in large blocks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "convert/byte_source.h"
#include "convert/utf8_converter.h"
#include "tools/turn.h"

namespace kowabi {
class FileByteSource;
class SafeFileWriter;
}  // namespace kowabi

namespace kowabi::tools {

class ConvertedPart;

// Decodes each input as DocumentStream does, then converts its text to UTF-8: from the code
// page given, or else from the one DetectCodePage finds in the first kDetectBytes of the
// document's text (all of it when shorter). Once the page is known, kWorkers threads take turns
// to read the next part of the input, cut at a line end (FreshStart), and each decodes and
// converts its part while it is still in its cache; this thread writes the parts in order. Memory
// stays the same whatever the size of the input: two parts for each worker, and the text held for
// detection. A line too long for a part has the rest of the input decoded and converted in this
// thread.
class Utf8DocumentStream {
  public:
    static constexpr std::size_t kDetectBytes = std::size_t{64} << 10;
    static constexpr std::size_t kPartBytes = std::size_t{256} << 10;
    static constexpr std::size_t kWorkers = 4;

    // fromCodePage 932, 65001 or 20932; 0 detects it for each input. `references`: the
    // character references a browser made for characters the page cannot hold are written
    // as those characters.
    Utf8DocumentStream(SafeFileWriter& out, int fromCodePage, bool references);
    ~Utf8DocumentStream();

    // Appends the UTF-8 text of one input. False when writing the output failed; a read error
    // of the input ends it as the end of the input would, and is the caller's to report. Throws
    // std::bad_alloc in this thread when memory runs out in any.
    bool Decode(ByteSource& in);
    // The same for an open file: once the page is known, a regular file's parts are read with
    // pread and decoded and converted side by side (FileParts), and what is left as above.
    bool DecodeFile(FileByteSource& in);
    // Nothing is held between inputs: each Decode writes all of its text.
    bool Flush() { return true; }

    // The last input's code page, and how many of its bytes were written as U+FFFD.
    int CodePage() const { return converter_ ? converter_->CodePage() : 0; }
    std::uint64_t Replaced() const { return converter_ ? converter_->Replaced() : 0; }
    std::uint64_t References() const { return converter_ ? converter_->References() : 0; }

  private:
    struct Part;
    class FileWork;

    // Decode, with `file` the same input when it is an open file whose parts may be read.
    bool DecodeInput(ByteSource& in, FileByteSource* file);

    // Reads the next part into `part` after the bytes carried over from the last; false when
    // no line end in it can start the next part.
    bool ReadPart(ByteSource& in, Part& part);
    // A worker: reads the next part in its turn and decodes and converts it, with two parts
    // that take turns, until reading is over.
    void Work(ByteSource& in, Part* parts, int codePage);
    // Hands the part of a ticket to the writer; nullptr: reading is over.
    void Publish(Turn::Number ticket, Part* part);
    // Writes the parts in the order they were read, their counts added to the input's.
    void WriteParts();
    // Adds a part's counts to the input's and writes it unless the output failed before;
    // false when the output failed.
    bool WriteConverted(const ConvertedPart& part);
    // Decodes in this thread while the page is unknown; detects it once the text allows.
    void DecodeForDetection(Part& part);
    // Decodes and converts the rest of the input in this thread, `part` first.
    bool DecodeRest(ByteSource& in, Part& part);
    // Converts the text held and writes it.
    bool WriteText(bool final);

    SafeFileWriter& out_;
    int from_;
    bool references_;
    std::optional<Utf8Converter> converter_;
    std::unique_ptr<Part[]> parts_;
    std::unique_ptr<char[]> carry_;  // the start of the next part, read with the last
    std::size_t carried_ = 0;
    bool sourceOver_ = false;
    // The workers' tickets, one for each part, and the turns they await to read.
    std::atomic<Turn::Number> tickets_{0};
    Turn reads_;
    // The parts converted, by ticket: no more tickets are out than the workers have parts, and
    // one each being read.
    struct Done {
        std::atomic<Turn::Number> ticket{0};  // the ticket's number + 1 once it is done
        Part* part = nullptr;
    };
    static constexpr std::size_t kDone = 4 * kWorkers;
    Done done_[kDone];
    bool readingOver_ = false;  // the input ended, or a part could not be cut (in read turns)
    Part* rest_ = nullptr;      // that part
    std::atomic<bool> failed_{false};       // writing the output failed
    std::atomic<bool> outOfMemory_{false};  // a worker's conversion ran out of memory
    // Text decoded in this thread, not yet converted, and its UTF-8.
    std::unique_ptr<char[]> text_;
    std::size_t textUsed_ = 0;
    std::unique_ptr<char[]> utf8_;
};

}  // namespace kowabi::tools
