#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "convert/charset_detect.h"
#include "convert/csv_text.h"
#include "convert/document_table.h"
#include "convert/memory_source.h"
#include "convert/submission_reader.h"
#include "convert/table_columns.h"
#include "convert/text_mode_reader.h"

namespace kowabi {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Read {
    std::vector<Submission> submissions;
    std::uint64_t replaced = 0;
};

// Reads a file's bytes as the decoding load does, in raw reads of `perRead` bytes.
Read ReadAll(std::string_view file, std::size_t perRead = 0) {
    Read read;
    SubmissionReader reader([&](const Submission& s) {
        read.submissions.push_back(s);
        return true;
    });
    MemorySource source(file, perRead);
    TextModeReader pieces(source);
    while (auto piece = pieces.NextPiece()) reader.Feed(AsCString(*piece));
    reader.Finish();
    read.replaced = reader.Replaced();
    return read;
}

Fields FieldsOf(const Submission& s) {
    Fields fields;
    for (const SubmissionField& f : s.fields) fields.emplace_back(f.name, f.value);
    return fields;
}

// 日本語 in each code page, escaped as a browser sends it.
const std::string kSjis = "%93%FA%96%7B%8C%EA";
const std::string kUtf8 = "%E6%97%A5%E6%9C%AC%E8%AA%9E";
const std::string kEuc = "%C6%FC%CB%DC%B8%EC";
const std::string kNihongo = "日本語";

TEST(SubmissionReader, SplitsFieldsAndLines) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<Fields> expected;
    };
    const Case cases[] = {
        {"repeats kept in order", "a=1&b=2&a=3\n", {{{"a", "1"}, {"b", "2"}, {"a", "3"}}}},
        {"empty fields make none", "&&a=1&&b=&\n", {{{"a", "1"}, {"b", ""}}}},
        {"missing '=' is all name", "flag&a=x\n", {{{"flag", ""}, {"a", "x"}}}},
        {"empty name", "=v&a=%3D\n", {{{"", "v"}, {"a", "="}}}},
        {"only the first '=' splits", "a=b=c\n", {{{"a", "b=c"}}}},
        {"plus and escapes", "n%61me=a+b%2Bc%0D%0Ad\n", {{{"name", "a b+c\r\nd"}}}},
        {"broken escapes stay",
         "a=%4&b=%&c=%zz%00\n",
         {{{"a", "%4"}, {"b", "%"}, {"c", "%zz%00"}}}},
        {"LF, CR LF and CR end lines",
         "a=1\nb=2\r\nc=3\rd=4",
         {{{"a", "1"}}, {{"b", "2"}}, {{"c", "3"}}, {{"d", "4"}}}},
        {"blank lines give no row", "\n\r\n&\na=1\n\n", {{{"a", "1"}}}},
        {"cut by the end of the file", "a=1\nb=%4", {{{"a", "1"}}, {{"b", "%4"}}}},
        // as in the window, the LF after a NUL goes with it, so the next line runs on
        {"a NUL ends what counts of a piece",
         std::string("a=1\0x&y\nb=2\n", 12),
         {{{"a", "1b=2"}}}},
        {"Ctrl-Z ends the input",
         "a=1\n\x1A"
         "b=2\n",
         {{{"a", "1"}}}},
    };
    for (const Case& c : cases) {
        for (std::size_t perRead : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
            const Read read = ReadAll(c.file, perRead);
            ASSERT_EQ(read.submissions.size(), c.expected.size()) << c.name << " / " << perRead;
            for (std::size_t i = 0; i < c.expected.size(); ++i) {
                EXPECT_EQ(FieldsOf(read.submissions[i]), c.expected[i])
                    << c.name << " / " << perRead;
            }
        }
    }
}

TEST(SubmissionReader, NumbersSubmissionsByTheirLine) {
    const Read read = ReadAll("a=1\r\n\r\nb=2\n\nc=3");
    ASSERT_EQ(read.submissions.size(), 3u);
    EXPECT_EQ(read.submissions[0].line, 1u);
    EXPECT_EQ(read.submissions[1].line, 3u);
    EXPECT_EQ(read.submissions[2].line, 5u);
}

TEST(SubmissionReader, ConvertsEachSubmissionFromItsOwnCharset) {
    // The first names its charset; the others are detected each on its own, so a file mixing
    // code pages reads right line by line.
    const std::string file = "_charset_=EUC-JP&n=" + kEuc + "\n" + "n=" + kSjis + "&m=" + kSjis +
                             "\n" + "n=" + kUtf8 + "\n" + "n=" + kEuc + "&_charset_=euc-jp\n" +
                             "n=" + kSjis + "\n";
    const Read read = ReadAll(file, 5);
    ASSERT_EQ(read.submissions.size(), 5u);
    const int pages[] = {kCodePageEucJp, kCodePageShiftJis, kCodePageUtf8, kCodePageEucJp,
                         kCodePageShiftJis};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(read.submissions[i].codePage, pages[i]) << i;
        for (const SubmissionField& f : read.submissions[i].fields) {
            if (f.name != "_charset_") {
                EXPECT_EQ(f.value, kNihongo) << i;
            }
        }
    }
    EXPECT_EQ(read.replaced, 0u);
}

TEST(SubmissionReader, ConvertsNamesToo) {
    const Read read = ReadAll(kUtf8 + "=x\n" + kSjis + "=y\n");
    ASSERT_EQ(read.submissions.size(), 2u);
    EXPECT_EQ(FieldsOf(read.submissions[0]), (Fields{{kNihongo, "x"}}));
    EXPECT_EQ(FieldsOf(read.submissions[1]), (Fields{{kNihongo, "y"}}));
}

TEST(SubmissionReader, ShowsBrowserReferencesAsCharacters) {
    // 𠮷 cannot be held by Shift-JIS, so a browser sends &#134071;; &#26085; (日) it can hold,
    // so that was typed and stays text.
    const Read read = ReadAll("n=%26%23134071%3B" + kSjis + "&t=%26%2326085%3B\n");
    ASSERT_EQ(read.submissions.size(), 1u);
    EXPECT_EQ(read.submissions[0].codePage, kCodePageShiftJis);
    EXPECT_EQ(FieldsOf(read.submissions[0]),
              (Fields{{"n", "\xF0\xA0\xAE\xB7" + kNihongo}, {"t", "&#26085;"}}));
    EXPECT_EQ(read.submissions[0].references, 1u);
}

TEST(SubmissionReader, CountsBytesThatDoNotConvert) {
    // UTF-8 text with one stray byte: detected as UTF-8, the stray byte becomes U+FFFD.
    const std::string four = kUtf8 + kUtf8 + kUtf8 + kUtf8;
    const Read read = ReadAll("a=" + four + "%FF&b=" + four + "\nc=%FF%FE\n");
    ASSERT_EQ(read.submissions.size(), 2u);
    EXPECT_EQ(read.submissions[0].codePage, kCodePageUtf8);
    const std::string text = kNihongo + kNihongo + kNihongo + kNihongo;
    EXPECT_EQ(FieldsOf(read.submissions[0]), (Fields{{"a", text + "\xEF\xBF\xBD"}, {"b", text}}));
    EXPECT_EQ(read.submissions[0].replaced, 1u);
    EXPECT_EQ(read.submissions[1].replaced, 2u);  // no code page holds FF FE
    EXPECT_EQ(read.replaced, 3u);
}

TEST(SubmissionReader, StopsWhenTheSinkSaysSo) {
    int seen = 0;
    bool goOn = false;
    SubmissionReader reader([&](const Submission&) { return ++seen, goOn; });
    EXPECT_FALSE(reader.Feed("a=1\nb=2\nc=3\n"));
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(reader.Finish());
    goOn = true;
    EXPECT_TRUE(reader.Feed("a=1\n"));  // a new input reads again
    EXPECT_EQ(seen, 2);
}

TEST(TableColumns, NamesColumnsInFirstAppearanceAndJoinsRepeats) {
    const Read read = ReadAll("b=1&a=2&b=3\nc&a=4\n=e&b=\n");
    TableColumns columns;
    std::vector<std::vector<std::string>> rows;
    for (const Submission& s : read.submissions) rows.push_back(columns.Cells(s));
    EXPECT_EQ(columns.Names(), (std::vector<std::string>{"b", "a", "c", ""}));
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1\n3", "2"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "4", ""}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"", "", "", "e"}));
}

TEST(SubmissionReader, AMillionSubmissionsInConstantMemory) {
    // Capacity stays that of the longest submission: the reader holds no earlier one.
    std::string file;
    for (int i = 0; i < 1000000; ++i) file += "a=" + std::to_string(i % 10) + "&b\n";
    std::uint64_t count = 0;
    std::size_t most = 0;
    SubmissionReader reader([&](const Submission& s) {
        ++count;
        most = std::max(most, s.fields.capacity());
        return true;
    });
    MemorySource source(file);
    TextModeReader pieces(source);
    while (auto piece = pieces.NextPiece()) reader.Feed(AsCString(*piece));
    reader.Finish();
    EXPECT_EQ(count, 1000000u);
    EXPECT_LE(most, 2u);
}

}  // namespace
}  // namespace kowabi

namespace kowabi {
namespace {

TEST(CsvText, QuotesOnlyWhereNeeded) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"", ""},
        {" sp ", " sp "},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"1\n2", "\"1\n2\""},
        {"1\r\n2", "\"1\r\n2\""},
    };
    for (const auto& [field, csv] : cases) {
        std::string out;
        AppendCsvField(out, field);
        EXPECT_EQ(out, csv) << field;
    }
}

}  // namespace
}  // namespace kowabi

namespace kowabi {
namespace {

TEST(DocumentTableCsv, RowsStartWhereTheFirstNameComesAgain) {
    // Shift-JIS text as the window holds it, edited: a repeat inside a row, a line without '=',
    // an empty line, and a character Shift-JIS cannot hold, kept as a reference.
    const std::string text =
        "name=\x93\xFA\r\nc=1\r\nc=2\r\n\r\nflag\r\nname=&#134071;\r\nnote=a,\"b\"\r\n";
    EXPECT_EQ(DocumentTableCsv(text, kCodePageShiftJis, true),
              "\xEF\xBB\xBFname,c,flag,note\r\n"
              "\xE6\x97\xA5,\"1\n2\",,\r\n"
              "\xF0\xA0\xAE\xB7,,,\"a,\"\"b\"\"\"\r\n");
    EXPECT_EQ(DocumentTableCsv("\r\n", kCodePageShiftJis, false), "");
}

// Where the load knew the submissions end, rows end there and nowhere else: a first field
// that repeats (check boxes) stays in its row, an end before an empty line counts for the
// next field, and none known at all is one row. A value line, empty or not, goes on with the
// value before it.
TEST(DocumentTableCsv, RowsEndAtTheSubmissionEndsGiven) {
    const std::string text = "c=1\r\nc=2\r\nn=x\r\n\r\nc=3\r\nn=y\r\n";  // ends: 15
    EXPECT_EQ(DocumentTableCsv(text, kCodePageShiftJis, false, KnownLines{{15}, {}}),
              "c,n\r\n\"1\n2\",x\r\n3,y\r\n");
    EXPECT_EQ(DocumentTableCsv(text, kCodePageShiftJis, false, KnownLines{}),
              "c,n\r\n\"1\n2\n3\",\"x\ny\"\r\n");
    EXPECT_EQ(DocumentTableCsv(text, kCodePageShiftJis, false), "c,n\r\n1,\r\n2,x\r\n3,y\r\n");
}

// With no page fixed (0), each submission is read in its own: its `_charset_` field, else what
// its own bytes are found in, as kowabi-decode --csv reads them; a page fixed reads them all.
TEST(DocumentTableCsv, EachSubmissionInItsOwnPageUnlessOneIsFixed) {
    // A UTF-8 submission naming its charset, then a Shift-JIS one: 山 in each.
    const std::string text = "_charset_=UTF-8\r\nn=\xE5\xB1\xB1\r\nn=\x8E\x52\r\n";
    const KnownLines lines{{24}, {}};
    EXPECT_EQ(DocumentTableCsv(text, 0, false, lines),
              "_charset_,n\r\nUTF-8,\xE5\xB1\xB1\r\n,\xE5\xB1\xB1\r\n");
    EXPECT_EQ(DocumentTableCsv(text, kCodePageUtf8, false, lines),
              "_charset_,n\r\nUTF-8,\xE5\xB1\xB1\r\n,\xEF\xBF\xBDR\r\n");
}

}  // namespace
}  // namespace kowabi
