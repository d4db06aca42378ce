// The reading aids a load gives the window: a decoded file's submission ends where its lines
// ended, as the decoder read them; none for a plain load.
#include "app_fixture.h"

namespace kowabi::testing {
namespace {

using ReadingAidsTest = AppTest;

struct EndsRow {
    const char* name;
    std::string file;
    std::vector<int> ends;  // in the decoded text
    std::vector<int> valueLines;
};

const EndsRow kEndsRows[] = {
    // "a=1\r\nb=2\r\nc=3\r\n": the end after the last line rules off nothing.
    {"LineFeeds", "a=1&b=2\nc=3\n", {10}, {}},
    {"ALoneCrAndCrLfEndLines", "a=1\rb=2\r\nc=3", {5, 10}, {}},
    // "a=1\r\n\r\nb=2\r\n": an empty line ends no submission of its own.
    {"EmptyLinesMakeNoEnd", "a=1\n\n\nb=2\n", {5}, {}},
    {"ALineLongerThanAPieceEndsOnce", "a=" + std::string(3000, 'x') + "\nb=1\n", {3004}, {}},
    // "m=Hi\r\nx=y\r\n\r\n\r\nn=1\n\r\nm=a\r\nb\r\n\r\n": the lines a value's CR LF made begin no
    // field, also in a last line without its line end; a lone %0A makes no line.
    {"ValuesWithLineBreaks", "m=Hi%0D%0Ax=y%0D%0A%0D%0A&n=1%0A\nm=a%0D%0Ab", {21}, {6, 11, 13, 26}},
    // The line is cut at its NUL, its line end with it: the text joins the two lines too.
    {"ALineCutAtANulHasNoEnd", std::string("a=1\0z\nb=2\nc=3", 13), {8}, {}},
};

KOWABI_FLOW(ReadingAidsTest, ADecodedLoadEndsSubmissionsWhereItsLinesEnded) {
    for (const EndsRow& row : kEndsRows) {
        SCOPED_TRACE(row.name);
        const auto path = WriteFile("form.txt", row.file);
        script.Command(IDOK);
        RunProgram({path.string()});
        EXPECT_TRUE(Edit().aids.shown);
        EXPECT_EQ(Edit().aids.submissionEnds, row.ends) << Edit().text;
        EXPECT_EQ(Edit().aids.valueLines, row.valueLines) << Edit().text;
    }
}

// Reload as plain text: no aids, for the Export Table's rows either.
KOWABI_FLOW(ReadingAidsTest, APlainLoadHasNone) {
    const auto path = WriteFile("form.txt", "a=1\na=2\n");
    bool shownFirst = false;
    script.Then([&] { shownFirst = Edit().aids.shown; });
    script.HoldShift(true).Command(ID_FILE_RELOAD);
    script.ExpectBox("デコードしますか?", IDNO, "読み込み方法の確認");
    script.HoldShift(false).Command(IDOK);
    RunProgram({path.string()});
    EXPECT_TRUE(shownFirst);
    EXPECT_EQ(Edit().text, "a=1\r\na=2\r\n");
    EXPECT_FALSE(Edit().aids.shown);
    EXPECT_TRUE(Edit().aids.submissionEnds.empty());
}

}  // namespace
}  // namespace kowabi::testing
