#include "platform/codec/code_page_rules.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/codec/code_page_table.h"
#include "platform/codec/japanese_rules.h"
#include "platform/codec/utf8_rules.h"

namespace kowabi::codec {
namespace {

// A single- or double-byte page iconv knows: a pair when the two bytes make a character, else
// one byte.
class TableRules final : public CodePageRules {
  public:
    explicit TableRules(const CodePageTable& table) : table_(table) {}

    size_t Decode(const unsigned char* p, const unsigned char* end, char32_t* c) const override {
        if (end - p > 1) {
            if (const char16_t pair = table_.Pair(p[0], p[1]); pair != CodePageTable::kNoChar) {
                *c = pair;
                return 2;
            }
        }
        const char16_t single = table_.Single(p[0]);
        if (single == CodePageTable::kNoChar) return 0;
        *c = single;
        return 1;
    }

    Encoded Encode(char32_t c) const override {
        Encoded out;
        const CharBytes bytes = table_.Encode(c);
        if (bytes == CodePageTable::kNoBytes) return out;
        if (bytes > 0xFF) out.bytes[out.size++] = static_cast<unsigned char>(bytes >> 8);
        out.bytes[out.size++] = static_cast<unsigned char>(bytes);
        return out;
    }

    size_t MarkedBytes() const override { return 2; }

  private:
    const CodePageTable& table_;
};

}  // namespace

const CodePageRules& CodePageRules::For(int codePage) {
    if (codePage == 932) return ShiftJisRules();
    if (codePage == 65001) return Utf8Rules();
    if (codePage == 20932) return EucJpRules();
    // Other table pages are for tests and tools: kept as long as the program runs.
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<TableRules>> pages;
    const std::lock_guard<std::mutex> lock(mutex);
    auto& rules = pages[codePage];
    if (!rules) rules = std::make_unique<TableRules>(CodePageTable::For(codePage));
    return *rules;
}

}  // namespace kowabi::codec
