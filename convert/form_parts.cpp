/*
 * Finds where form data can be cut and decodes a cut part alone. FreshStart searches back from the
 * end and FirstFreshStart forward from the beginning; both take an LF only if its line holds no
 * NUL. DecodePart offers the part's own memory to the reader, so that memory and kPartRoom bytes
 * before it must be writable.
 */
#include "convert/form_parts.h"

#include <string.h>

#include <optional>

#include "convert/text_mode_reader.h"

namespace kowabi {
namespace {

// Lends one part whole, then ends.
class PartSource : public ByteSource {
  public:
    explicit PartSource(std::span<char> part) : part_(part) {}
    std::size_t Read(char* buf, std::size_t n) override {
        n = std::min(n, part_.size());
        memcpy(buf, part_.data(), n);
        part_ = part_.subspan(n);
        return n;
    }
    std::optional<std::span<char>> Lend(std::size_t room) override {
        // Only kPartRoom bytes before the part are sure to be writable, so a larger request is
        // refused and the part stays unread.
        if (room > kPartRoom) return std::nullopt;
        std::span<char> lent = part_;
        part_ = {};
        return lent;
    }

  private:
    std::span<char> part_;
};

}  // namespace

std::size_t FreshStart(std::string_view raw) {
    std::size_t end = raw.size();
    while (const void* lf = memrchr(raw.data(), '\n', end)) {
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - raw.data());
        const void* before = memrchr(raw.data(), '\n', at);
        const std::size_t start =
            before == nullptr
                ? 0
                : static_cast<std::size_t>(static_cast<const char*>(before) - raw.data()) + 1;
        // With "a\nb\0c\n" the LF at 5 is refused for the NUL at 3; the search then ends before
        // it, finds the LF at 1 and returns 2.
        if (memchr(raw.data() + start, '\0', at - start) == nullptr) {
            return at + 1;
        }
        end = at;
    }
    return 0;
}

std::size_t FirstFreshStart(std::string_view raw) {
    const char* const end = raw.data() + raw.size();
    const char* lf = static_cast<const char*>(memchr(raw.data(), '\n', raw.size()));
    while (lf != nullptr) {
        // The bytes up to the first LF may continue a line whose NUL came earlier, so that line is
        // never judged: "x\nab\n" gives 5, not 2.
        const char* line = lf + 1;
        lf = static_cast<const char*>(memchr(line, '\n', static_cast<std::size_t>(end - line)));
        if (lf != nullptr && memchr(line, '\0', static_cast<std::size_t>(lf - line)) == nullptr) {
            return static_cast<std::size_t>(lf + 1 - raw.data());
        }
    }
    return std::string_view::npos;
}

std::size_t DecodePart(std::span<char> raw, char* out, FormDecoder::Kernel kernel) {
    PartSource source(raw);
    TextModeReader reader(source);
    DecodedBlocks decoded(reader, kernel);
    std::size_t used = 0;
    while (!decoded.Done()) used += decoded.Step(out + used);
    return used;
}

bool EndsInput(std::string_view raw) {
    return memchr(raw.data(), TextModeReader::kCtrlZ, raw.size()) != nullptr;
}

}  // namespace kowabi
