// How often the charset detector is wrong on a larger set: every line of the help text, each
// of the program's messages and random Japanese sentences, each alone as a document, in UTF-8,
// Shift-JIS and EUC-JP (by iconv, when the test runs). The rates are printed; the test fails
// when one passes the bound its set allows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/charset_detect.h"
#include "tests/convert/iconv_text.h"

namespace kowabi {
namespace {

namespace fs = std::filesystem;
using testing::FromUtf8;

std::string SourceFile(const char* relative) {
    const fs::path path = fs::path(__FILE__).parent_path() / "../.." / relative;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

bool HasNonAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

std::vector<std::string> HelpLines() {
    std::vector<std::string> lines;
    const std::string text = SourceFile("res/help_text.txt");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != text.npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (HasNonAscii(line)) lines.push_back(line + "\r\n");
    }
    return lines;
}

// The string literals of res/messages.h that hold Japanese text.
std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    const std::string header = SourceFile("res/messages.h");
    for (std::size_t open = header.find('"'); open != header.npos;) {
        const std::size_t close = header.find('"', open + 1);
        if (close == header.npos) break;
        std::string literal = header.substr(open + 1, close - open - 1);
        if (HasNonAscii(literal)) messages.push_back(literal);
        open = header.find('"', close + 1);
    }
    return messages;
}

// Random sentences of 1 to 40 characters: mostly hiragana, with kanji, katakana, punctuation
// and now and then ASCII, as people write in a form; names in half-width katakana; and form
// documents of several such fields.
class Sentences {
  public:
    std::vector<std::string> Make(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(Sentence());
        return out;
    }
    std::vector<std::string> HalfWidthNames(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(HalfWidth(1 + Below(20)));
        return out;
    }
    // Three to eight fields, one of them now and then a half-width name.
    std::vector<std::string> Forms(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            std::string form;
            const std::size_t fields = 3 + Below(6);
            for (std::size_t f = 0; f < fields; ++f) {
                form += 'f';
                form += std::to_string(f);
                form += '=';
                form += Below(8) == 0 ? HalfWidth(1 + Below(20)) : Sentence();
                form += "\r\n";
            }
            out.push_back(form);
        }
        return out;
    }

  private:
    // Splits a UTF-8 string into its characters.
    static std::vector<std::string> Chars(const char* s) {
        std::vector<std::string> chars;
        for (const char* p = s; *p;) {
            const unsigned char b = *p;
            const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            chars.emplace_back(p, len);
            p += len;
        }
        return chars;
    }

    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return Next() % n; }
    const std::string& Pick(const std::vector<std::string>& v) { return v[Below(v.size())]; }

    std::string Sentence() {
        const std::size_t length = 1 + Below(40);
        std::string s;
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t r = Below(100);
            s += r < 50   ? Pick(hiragana_)
                 : r < 60 ? Pick(katakana_)
                 : r < 85 ? Pick(kanji_)
                 : r < 95 ? Pick(punctuation_)
                          : Pick(ascii_);
        }
        return s;
    }

    std::string HalfWidth(std::size_t length) {
        std::string s;
        for (std::size_t i = 0; i < length; ++i) s += Pick(halfWidth_);
        return s;
    }

    std::uint64_t state_ = 20261220;
    std::vector<std::string> hiragana_ = Chars(
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろ"
        "わをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽゃゅょっ");
    std::vector<std::string> katakana_ = Chars(
        "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロ"
        "ワヲンガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポャュョッー");
    std::vector<std::string> kanji_ = Chars(
        "日本人年大十二一国会中長出三時行見月分後前生五間上東四今金九入学高円子外八六下来気小七"
        "山話女北午百書先名川千水半男西電校語土木聞食車何南万毎白天母火右読友左休父雨私田様方"
        "問合内容注文商品届確認願社員電話番号住所送料金額支払期限連絡返信質情報変更登録利用申込"
        "予約希望日程担当者部署件名本文添付資料配送到着遅延交換返品取消対応至急御中");
    std::vector<std::string> punctuation_ = Chars("、。「」・！？（）　ー");
    std::vector<std::string> ascii_ = Chars("0123456789abcxyz-@. ");
    std::vector<std::string> halfWidth_ =
        Chars("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝﾞﾟｰ ");
};

struct Rate {
    int wrong = 0;
    int total = 0;
    double Percent() const { return total == 0 ? 0 : 100.0 * wrong / total; }
};

// Detects each text in one charset; texts iconv cannot write in it are left out.
Rate Measure(const std::vector<std::string>& texts, const char* charset, int expected) {
    Rate rate;
    for (const std::string& utf8 : texts) {
        const auto bytes = std::string(charset) == "UTF-8" ? std::optional<std::string>(utf8)
                                                           : FromUtf8(utf8, charset);
        // ASCII alone is the same bytes in each charset, and stays 932 by rule.
        if (!bytes || !HasNonAscii(utf8)) continue;
        ++rate.total;
        if (DetectCodePage(*bytes) != expected) {
            ++rate.wrong;
            if (std::getenv("KOWABI_SHOW_WRONG")) std::printf("  wrong: %s\n", utf8.c_str());
        }
    }
    return rate;
}

struct Charset {
    const char* iconvName;
    int codePage;
};
constexpr Charset kCharsets[] = {
    {"UTF-8", kCodePageUtf8}, {"CP932", kCodePageShiftJis}, {"EUC-JP-MS", kCodePageEucJp}};

// The most wrong answers allowed in each charset, in percent; a negative bound only prints.
struct Bounds {
    double utf8, shiftJis, eucJp;
};

// Runs every charset over one set; fails when one's error rate passes its bound.
void Check(const char* set, const std::vector<std::string>& texts, Bounds bounds) {
    ASSERT_FALSE(texts.empty()) << set;
    const double maxPercent[] = {bounds.utf8, bounds.shiftJis, bounds.eucJp};
    for (int i = 0; i < 3; ++i) {
        const Charset& charset = kCharsets[i];
        const Rate rate = Measure(texts, charset.iconvName, charset.codePage);
        std::printf("%-24s %-10s %5d of %5d wrong (%.2f%%)\n", set, charset.iconvName, rate.wrong,
                    rate.total, rate.Percent());
        if (maxPercent[i] >= 0) {
            EXPECT_LE(rate.Percent(), maxPercent[i]) << set << " in " << charset.iconvName;
        }
    }
}

TEST(CharsetErrorRate, HelpTextLines) {
    Check("help text lines", HelpLines(), {0, 0, 0});
}

TEST(CharsetErrorRate, Messages) {
    Check("messages", Messages(), {0, 0, 0});
}

TEST(CharsetErrorRate, RandomSentences) {
    Check("random sentences", Sentences().Make(5000), {0, 0.5, 2});
}

TEST(CharsetErrorRate, FormDocuments) {
    Check("form documents", Sentences().Forms(2000), {0, 0, 0.5});
}

// Half-width katakana alone in EUC-JP (8E xx pairs) is also valid Shift-JIS, whose row 8E holds
// common kanji: only the rest of a document tells them apart, so that rate is printed only.
TEST(CharsetErrorRate, HalfWidthNamesAlone) {
    Check("half-width names alone", Sentences().HalfWidthNames(2000), {0, 1, -1});
}

}  // namespace
}  // namespace kowabi
