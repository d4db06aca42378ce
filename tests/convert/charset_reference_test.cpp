// The charset detector gives the answer of the reference detector, written apart from it from the
// charsets' definitions, on random bytes and on realistic documents: Japanese text in each
// charset (by iconv), mixed, cut, with stray bytes, with `_charset_` fields, whole and as a
// first part.
#include "tests/convert/charset_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "convert/charset_detect.h"
#include "tests/convert/iconv_text.h"

namespace kowabi {
namespace {

using testing::FromUtf8;

class Random {
  public:
    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return Next() % n; }

  private:
    std::uint64_t state_ = 12;
};

// Splits a UTF-8 string into its characters.
std::vector<std::string> Chars(const std::string& s) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = s[i];
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        chars.push_back(s.substr(i, len));
        i += len;
    }
    return chars;
}

// Kana, kanji common and rare, punctuation and symbols, full-width Latin, half-width katakana,
// NEC and IBM extensions, JIS X 0212 kanji (three bytes in EUC-JP), user-defined characters,
// and Greek and Cyrillic, whose two-byte UTF-8 forms look like half-width katakana in
// Shift-JIS.
constexpr char kJapanese[] =
    "あいうえおかがきくけこさしすせそたちつてとなにのはばぱまみむめもやゆよらりるれろわをんっゃ"
    "アイウエオカキクケコサシスセソタチツテトヴヵヶー日本人年大国会中長出問合内容注文商品届確認"
    "鮨鰯鱈麿龠堯槇遙瑤凜熙、。「」・！？（）　ＡＢＣ１２３ｱｲｳｴｵﾔﾏﾀﾞﾛｰ｡｢｣､･①②Ⅰⅱ㈱№纊褜鍈"
    "丂丄丅丌丒丟αβγΩДЖЯжя※〒→◆□∵♪ⅰⅲ￢\uE000\uE123";

// The characters in one charset; those it cannot hold are left out.
std::vector<std::string> CharsIn(const char* charset) {
    std::vector<std::string> out;
    for (const std::string& c : Chars(kJapanese)) {
        if (std::string(charset) == "UTF-8") {
            out.push_back(c);
        } else if (auto bytes = FromUtf8(c, charset)) {
            out.push_back(*bytes);
        }
    }
    return out;
}

class Documents {
  public:
    Documents() {
        for (const char* charset : {"UTF-8", "CP932", "EUC-JP-MS"})
            pools_.push_back(CharsIn(charset));
    }

    // Bytes of any value, dense or sparse among ASCII.
    std::string RandomBytes() {
        std::string s(1 + rng_.Below(64), '\0');
        const std::size_t highPercent = rng_.Below(101);
        for (char& c : s) {
            c = static_cast<char>(rng_.Below(100) < highPercent ? 0x80 + rng_.Below(128)
                                                                : rng_.Below(128));
        }
        return s;
    }

    // Fields of characters from one charset, now and then one from another charset, a random
    // byte or a `_charset_` field; sometimes long enough to be a window's document.
    std::string Form() {
        const auto& main = pools_[rng_.Below(pools_.size())];
        const std::size_t chars = rng_.Below(8) == 0 ? 1 + rng_.Below(8000) : 1 + rng_.Below(60);
        const std::size_t strayPerMille = rng_.Below(3) == 0 ? 0 : rng_.Below(30);
        std::string s = "f=";
        for (std::size_t i = 0; i < chars; ++i) {
            const std::size_t r = rng_.Below(1000);
            if (r < strayPerMille) {
                s += static_cast<char>(0x80 + rng_.Below(128));
            } else if (r < 2 * strayPerMille) {
                const auto& other = pools_[rng_.Below(pools_.size())];
                s += other[rng_.Below(other.size())];
            } else if (r < 2 * strayPerMille + 20) {
                s += "\r\nf=";
            } else if (r < 2 * strayPerMille + 22) {
                s += rng_.Below(2) ? "\r\n_charset_=euc-jp\r\n" : "\r\n_charset_=UTF-8";
            } else {
                s += main[rng_.Below(main.size())];
            }
        }
        // A cut anywhere, as a field cut short or a first part ends.
        if (rng_.Below(4) == 0) s.resize(rng_.Below(s.size() + 1));
        return s;
    }

  private:
    Random rng_;
    std::vector<std::vector<std::string>> pools_;
};

// A short document's bytes in hex, to rebuild the case from.
std::string Hex(const std::string& text) {
    if (text.size() > 64) return "(long)";
    std::string hex;
    for (unsigned char b : text) {
        hex += "0123456789ABCDEF"[b >> 4];
        hex += "0123456789ABCDEF"[b & 15];
        hex += ' ';
    }
    return hex;
}

TEST(CharsetDetectReference, AnswersAsTheReferenceDetector) {
    Documents documents;
    int disagreements = 0;
    for (int i = 0; i < 30000 && disagreements < 10; ++i) {
        const std::string text = i % 3 == 0 ? documents.RandomBytes() : documents.Form();
        for (TextExtent extent : {TextExtent::kWhole, TextExtent::kFirstPart}) {
            const int expected = reference::DetectCodePage(text, extent);
            const int found = DetectCodePage(text, extent);
            if (found == expected) continue;
            ++disagreements;
            ADD_FAILURE() << "document " << i << " (" << text.size() << " bytes), "
                          << (extent == TextExtent::kWhole ? "whole" : "first part") << ": "
                          << found << " instead of " << expected << ": " << Hex(text);
        }
    }
}

}  // namespace
}  // namespace kowabi
