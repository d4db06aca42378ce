// Every one- and two-byte Shift-JIS sequence and every two- and three-byte EUC-JP sequence,
// read by a browser's decoder (node's TextDecoder, where it keeps to the Encoding Standard)
// and by ours: the UTF-8 converter of --to-utf8 (over the tables the detector reads too) gives
// the browser's code points, the edit reads each character as the browser does, and the edit
// gives every sequence back byte for byte.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/codec/code_page_rules.h"
#include "platform/codec/edit_codec.h"
#include "platform/codec/edit_units.h"
#include "tests/charsets/browser_decoder.h"
#include "tests/charsets/utf32_text.h"
#include "tests/edit/edit_table.h"

namespace kowabi::testing {
namespace {

struct Page {
    int codePage;
    const char* encoding;  // the browser's name
};

std::vector<std::string> Sequences(int codePage) {
    std::vector<std::string> all;
    for (int a = 0; a < 256; ++a) all.push_back(std::string(1, static_cast<char>(a)));
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) all.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    if (codePage == 20932) {
        for (int b = 0; b < 256; ++b) {
            for (int c = 0; c < 256; ++c)
                all.push_back({'\x8F', static_cast<char>(b), static_cast<char>(c)});
        }
    }
    return all;
}

// Node's decoders are ICU's tables, which depart from the standard's in a few places: in
// Shift_JIS, 1A, 1C and 7F swap round and 80 is an error, where the standard keeps ASCII as it
// is and reads 80 as U+0080; in EUC-JP, the C1 controls 80-8D and 90-9F stand for themselves,
// 8E E0-E2 are the Latin-1 signs of cent, pound and not, and 8F F3 A1-B4 and 8F F3 B7 are Roman
// numerals and the like: all errors to the standard.
// The standard's reading of such a sequence (a node of other tables may read it so too), or
// nothing where node's reading is the standard's.
std::optional<std::u32string> StandardWhereNodeDeparts(int codePage, const std::string& s) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    if (codePage == 932 && s.size() == 1 && s.find_first_of("\x1A\x1C\x7F\x80") == 0)
        return std::u32string(1, at(0));
    if (codePage == 20932 && s.size() == 1 && at(0) >= 0x80 && at(0) <= 0x9F && at(0) != 0x8E &&
        at(0) != 0x8F)
        return U"\uFFFD";
    if (codePage == 20932 && s.size() == 2 && at(0) == 0x8E && at(1) >= 0xE0 && at(1) <= 0xE2)
        return U"\uFFFD";
    if (codePage == 20932 && s.size() == 3 && at(0) == 0x8F && at(1) == 0xF3 &&
        ((at(2) >= 0xA1 && at(2) <= 0xB4) || at(2) == 0xB7))
        return U"\uFFFD";
    return std::nullopt;
}

bool IsLead(int codePage, unsigned char b) {
    if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return b == 0x8E || b == 0x8F || b >= 0xA1;
}

// Whether a sequence that starts with no lead byte (so is single bytes, each compared alone)
// holds one where node departs from the standard.
bool HoldsDepartingSingle(int codePage, const std::string& s) {
    if (s.size() < 2 || IsLead(codePage, static_cast<unsigned char>(s[0]))) return false;
    for (char b : s) {
        if (StandardWhereNodeDeparts(codePage, std::string(1, b))) return true;
    }
    return false;
}

bool HasError(const std::u32string& s) {
    return s.find(U'\uFFFD') != s.npos;
}

// The first few faults, with the count of all.
struct Faults {
    int count = 0;
    std::string text;
    void Add(const std::string& bytes, const std::string& what) {
        if (++count <= 20) text += Hex(bytes) + ": " + what + "\n";
    }
};

class WholeTable : public ::testing::TestWithParam<Page> {};

TEST_P(WholeTable, EverySequenceReadsAsTheBrowserReadsIt) {
    const Page page = GetParam();
    const std::vector<std::string> sequences = Sequences(page.codePage);
    std::string why;
    const auto browser = BrowserDecode(page.encoding, sequences, why);
    if (!browser) GTEST_SKIP() << why;
    ASSERT_EQ(browser->size(), sequences.size()) << "node's TextDecoder failed";

    const codec::CodePageRules& rules = codec::CodePageRules::For(page.codePage);
    Faults faults;
    int characters = 0;
    for (size_t i = 0; i < sequences.size(); ++i) {
        const std::string& s = sequences[i];
        std::u32string read = (*browser)[i];
        if (const auto standard = StandardWhereNodeDeparts(page.codePage, s)) {
            read = *standard;
        } else if (HoldsDepartingSingle(page.codePage, s)) {
            continue;
        }
        // The converter: the same characters; an error where the browser has one.
        const std::u32string converted = Utf32(ConvertedToUtf8(page.codePage, s));
        if (HasError(read) ? !HasError(converted) : converted != read)
            faults.Add(s, "browser " + CodePoints(read) + ", converter " + CodePoints(converted));
        if (read.size() != 1 || HasError(read)) continue;
        // One character of the whole sequence: the edit reads it, or a C1 control as a mark.
        ++characters;
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        char32_t c = 0;
        const size_t length = rules.Decode(p, p + s.size(), &c);
        const bool control = read[0] >= 0x80 && read[0] <= 0x9F;
        if (control ? length != 0 : length != s.size() || c != read[0])
            faults.Add(s, "browser " + CodePoints(read) + ", edit " +
                              (length ? CodePoints(std::u32string(1, c)) : "none") + " of " +
                              std::to_string(length) + " bytes");
    }
    EXPECT_EQ(faults.count, 0) << faults.text;
    // Each page's table read: ASCII, katakana and JIS X 0208 (and 0212) at the least.
    EXPECT_GT(characters, page.codePage == 932 ? 128 + 63 + 6800 : 128 + 63 + 6800 + 5800);
}

TEST_P(WholeTable, EverySequenceComesBackFromTheEdit) {
    const Page page = GetParam();
    const codec::EditCodec codec(page.codePage);
    Faults faults;
    for (const std::string& s : Sequences(page.codePage)) {
        if (s.find('\0') != s.npos) continue;  // a document holds no NUL
        const std::u16string text = codec.ToEdit(s);
        const std::string back = codec.FromEdit(text).bytes;
        if (back != s) faults.Add(s, "back as " + Hex(back));
        // What the edit shows and hands other programs is what the converter writes, for
        // every sequence of characters (marks of no character and controls aside).
        const std::u32string converted = Utf32(ConvertedToUtf8(page.codePage, s));
        if (HasError(converted) || s.find_first_of("\r\n") != s.npos) continue;
        if (converted.find_first_of(U"\u0080\u0081\u0082\u0083\u0084\u0085\u0086\u0087"
                                    U"\u0088\u0089\u008A\u008B\u008C\u008D\u008E\u008F"
                                    U"\u0090\u0091\u0092\u0093\u0094\u0095\u0096\u0097"
                                    U"\u0098\u0099\u009A\u009B\u009C\u009D\u009E\u009F") !=
            converted.npos)
            continue;
        const std::u32string shown =
            Utf32(codec::EditCodec(65001).FromEdit(codec::CleanText(codec, text)).bytes);
        if (shown != converted)
            faults.Add(s,
                       "edit shows " + CodePoints(shown) + ", converter " + CodePoints(converted));
    }
    EXPECT_EQ(faults.count, 0) << faults.text;
}

INSTANTIATE_TEST_SUITE_P(Pages, WholeTable,
                         ::testing::Values(Page{932, "shift_jis"}, Page{20932, "euc-jp"}),
                         [](const auto& info) { return std::to_string(info.param.codePage); });

}  // namespace
}  // namespace kowabi::testing
