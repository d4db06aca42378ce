/*
 * Turns form text into submissions in two stages. Feed gathers raw bytes up to a field end and
 * EndField splits and decodes them into decoded_; at a line end EndLine detects one code page for
 * the whole line, converts its fields and calls the sink. What is unfinished stays in members, so
 * a feed may end anywhere, and Finish is needed to hand on a last line that has no line end.
 */
#include "convert/submission_reader.h"

#include <array>

#include "convert/charset_detect.h"
#include "convert/utf8_converter.h"

namespace kowabi {
namespace {

// The bytes that end a field: '&', and LF and CR, which end the line too.
constexpr std::array<bool, 256> kFieldEnds = [] {
    std::array<bool, 256> ends{};
    ends['&'] = ends['\n'] = ends['\r'] = true;
    return ends;
}();

}  // namespace

SubmissionReader::SubmissionReader(Sink sink, FormDecoder::Kernel kernel)
    : sink_(std::move(sink)), decoder_(kernel) {}

bool SubmissionReader::Feed(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && !stopped_) {
        // The CR has already ended the line, so an LF right after it is skipped, even as the first
        // byte of a new feed; otherwise CR LF would count as two lines.
        if (afterCR_) {
            afterCR_ = false;
            if (*p == '\n') {
                ++p;
                continue;
            }
        }
        const char* stop = p;
        while (stop < end && !kFieldEnds[static_cast<unsigned char>(*stop)]) ++stop;
        raw_.append(p, stop);
        if (stop == end) break;
        EndField();
        if (*stop != '&') {
            afterCR_ = *stop == '\r';
            EndLine();
        }
        p = stop + 1;
    }
    return !stopped_;
}

bool SubmissionReader::Finish() {
    if (!stopped_) {
        EndField();
        EndLine();
    }
    afterCR_ = false;
    // Only the line count starts over; the replaced_ and references_ totals run on into the next
    // input.
    line_ = 1;
    const bool ok = !stopped_;
    stopped_ = false;
    return ok;
}

// A field's bytes through the window's decoder: the '&' that ends it there gives CR LF, and
// finishes an escape the end of the field cut short as the window would.
void SubmissionReader::Decode(std::string_view raw, std::string& out) {
    out.clear();
    decoder_.Decode(raw, out);
    decoder_.Decode(std::string_view("&", 1), out);
    // The CR LF written for the '&' comes last, so field text is never cut here, even where %0D%0A
    // decoded to a line end.
    out.resize(out.size() - 2);
}

void SubmissionReader::EndField() {
    if (raw_.empty()) return;
    // Entries from fieldCount_ on are left over from earlier lines, and their strings are reused.
    if (fieldCount_ == decoded_.size()) decoded_.emplace_back();
    RawField& field = decoded_[fieldCount_++];
    // Splitting the raw bytes keeps an escaped %3D inside its name or value; "a=b=c" gives the
    // name "a" and the value "b=c".
    const std::size_t equals = raw_.find('=');
    const std::string_view raw(raw_);
    Decode(raw.substr(0, equals), field.name);
    field.hasEquals = equals != raw.npos;
    if (!field.hasEquals) {
        field.value.clear();
    } else {
        Decode(raw.substr(equals + 1), field.value);
    }
    raw_.clear();
}

void SubmissionReader::Convert(std::string_view in, std::string& out) {
    Utf8Converter converter(submission_.codePage, /*references=*/true);
    out.clear();
    converter.Convert(in, out);
    converter.Finish(out);
    submission_.replaced += converter.Replaced();
    submission_.references += converter.References();
}

bool SubmissionReader::EndLine() {
    // Counted before the check for fields, so that empty lines keep later numbers in step with the
    // file.
    const std::uint64_t line = line_++;
    if (fieldCount_ == 0) return true;
    joined_.clear();
    for (std::size_t i = 0; i < fieldCount_; ++i) {
        const RawField& field = decoded_[i];
        joined_ += field.name;
        if (field.hasEquals) joined_ += '=';
        joined_ += field.value;
        joined_ += '\n';
    }
    submission_.line = line;
    submission_.codePage = DetectCodePage(joined_);
    submission_.replaced = 0;
    submission_.references = 0;
    submission_.fields.resize(fieldCount_);
    for (std::size_t i = 0; i < fieldCount_; ++i) {
        Convert(decoded_[i].name, submission_.fields[i].name);
        Convert(decoded_[i].value, submission_.fields[i].value);
    }
    fieldCount_ = 0;
    replaced_ += submission_.replaced;
    references_ += submission_.references;
    if (!sink_(submission_)) stopped_ = true;
    return !stopped_;
}

const char* CharsetNameOfCodePage(int codePage) {
    switch (codePage) {
        case kCodePageUtf8:
            return "UTF-8";
        case kCodePageEucJp:
            return "EUC-JP";
        default:
            return "Shift_JIS";
    }
}

}  // namespace kowabi
