// The document edit's reading aids and an edit's selection read back, on both backends: the
// submission ends set, kept where a line start follows them, and carried through edits with
// the line they stand above.
#include <gtest/gtest.h>

#include "conformance_fixture.h"
#include "test_app.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

using ReadingAidsRows = ConformanceTest;

// Three submissions of two fields: the second starts at 10, the third at 20.
constexpr char kDoc[] = "a=1\r\nb=2\r\na=3\r\nb=4\r\na=5\r\nb=6\r\n";

ReadingAids AidsOf(CWnd& edit) {
    ReadingAids aids;
    edit.SendMessage(EM_GETREADINGAIDS, 0, reinterpret_cast<LPARAM>(&aids));
    return aids;
}

void SetAids(CWnd& edit, std::vector<int> ends, std::vector<int> valueLines = {}) {
    ReadingAids aids{true, std::move(ends), std::move(valueLines)};
    edit.SendMessage(EM_SETREADINGAIDS, 0, reinterpret_cast<LPARAM>(&aids));
}

struct AidsEditRow {
    const char* name;
    int anchor;
    int caret;
    std::vector<int> keys;
    const char* typed;  // after the keys
    std::vector<int> ends;
    std::vector<int> valueLines;  // they move as the ends do
};

// Positions that are no line start (inside a line, at the very end, at 0) are left out at
// once.
const AidsEditRow kAidsEditRows[] = {
    {"NoEdit", 0, 0, {}, "", {10, 20}, {5, 20, 25}},
    {"TypingInALineBeforeMovesThem", 1, 1, {}, "xy", {12, 22}, {7, 22, 27}},
    {"ALineTypedBeforeMovesThem", 0, 0, {}, "c=0\r\n", {15, 25}, {10, 25, 30}},
    {"TypingAtTheStartOfAMarkedLineKeepsItsMark", 10, 10, {}, "x", {10, 21}, {5, 21, 26}},
    {"TypingInAMarkedLineKeepsItsMark", 12, 12, {}, "x", {10, 21}, {5, 21, 26}},
    {"EnterAtTheStartOfAMarkedLine", 10, 10, {}, "\r\n", {10, 22}, {5, 22, 27}},
    {"BackspaceJoiningAMarkedLineToTheOneBeforeTakesItsMark",
     10,
     10,
     {VK_BACK},
     "",
     {18},
     {5, 18, 23}},
    {"DeleteJoiningItToTheOneBeforeTakesItToo", 8, 8, {VK_DELETE}, "", {18}, {5, 18, 23}},
    {"ASelectionAcrossAMarkedLineStartTakesIt", 8, 12, {VK_DELETE}, "", {16}, {5, 16, 21}},
    {"AMarkedLineDeletedWithItsBreakTakesItsMark", 10, 15, {VK_DELETE}, "", {15}, {5, 15, 20}},
    {"PartOfAMarkedLineDeletedFromItsStartKeepsIt", 10, 12, {VK_DELETE}, "", {10, 18}, {5, 18, 23}},
};

TEST_P(ReadingAidsRows, SubmissionEndsFollowTheLinesTheyStandAbove) {
    for (const AidsEditRow& row : kAidsEditRows) {
        SCOPED_TRACE(row.name);
        TraceDialog dlg(kDocumentDialog);
        ReadingAids aids;
        CString text;
        Script().FocusControl(kDocument).Then([&] {
            CWnd& edit = *dlg.GetDlgItem(kDocument);
            edit.SetWindowText(kDoc);
            SetAids(edit, {0, 10, 12, 20, 30}, {5, 9, 20, 25});
            edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(row.anchor), row.caret);
        });
        for (const int key : row.keys) Script().Key(key);
        if (*row.typed) Script().Type(row.typed);
        Script()
            .Then([&] {
                aids = AidsOf(*dlg.GetDlgItem(kDocument));
                dlg.GetDlgItem(kDocument)->GetWindowText(text);
            })
            .Command(kQuit);
        EXPECT_EQ(dlg.DoModal(), kQuitCode);
        EXPECT_TRUE(aids.shown);
        EXPECT_EQ(aids.submissionEnds, row.ends) << text.str();
        EXPECT_EQ(aids.valueLines, row.valueLines) << text.str();
    }
}

// A text set anew has no aids; another code page shows the same ones.
TEST_P(ReadingAidsRows, ATextSetAnewHasNoneAndAnotherCodePageKeepsThem) {
    TraceDialog dlg(kDocumentDialog);
    std::vector<ReadingAids> seen;
    Script()
        .Then([&] {
            CWnd& edit = *dlg.GetDlgItem(kDocument);
            edit.SetWindowText("x=\x82\xA0\r\ny=2\r\n");  // あ in Shift-JIS: 6 bytes a line
            SetAids(edit, {6});
            edit.SendMessage(EM_SETCODEPAGE, 65001);
            seen.push_back(AidsOf(edit));
            edit.SetWindowText(kDoc);
            seen.push_back(AidsOf(edit));
        })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].shown);
    EXPECT_EQ(seen[0].submissionEnds, std::vector<int>{6});
    EXPECT_FALSE(seen[1].shown);
    EXPECT_TRUE(seen[1].submissionEnds.empty());
}

// A character 932 cannot hold reads as one "?" there and as its own four bytes in UTF-8: the
// end after it moves with its line.
TEST_P(ReadingAidsRows, AnotherCodePageMovesAnEndWithItsLine) {
    TraceDialog dlg(kDocumentDialog);
    std::vector<int> ends;
    auto edit = [&]() -> CWnd& { return *dlg.GetDlgItem(kDocument); };
    Script()
        .FocusControl(kDocument)
        .Then([&] {
            edit().SetWindowText(kDoc);
            SetAids(edit(), {10, 20});
            edit().SendMessage(EM_SETSEL, 12, 12);  // in "a=3", the second submission
            CurrentStage().PutTextOnClipboard(u"\U0001F600");
        })
        .Type("\x16")
        .Then([&] {
            edit().SendMessage(EM_SETCODEPAGE, 65001);
            ends = AidsOf(edit()).submissionEnds;
        })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(ends, (std::vector<int>{10, 24}));
}

// The selection reads back in bytes, its start first whichever end the caret is at.
TEST_P(ReadingAidsRows, TheSelectionReadsBackInBytes) {
    TraceDialog dlg(kDocumentDialog);
    std::vector<std::pair<DWORD, DWORD>> read;
    Script()
        .FocusControl(kDocument)
        .Then([&] {
            CWnd& edit = *dlg.GetDlgItem(kDocument);
            edit.SetWindowText("ab\x82\xA0\r\ncd");
            for (const auto& [anchor, caret] : {std::pair{2, 4}, {4, 2}, {7, 7}}) {
                edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(anchor), caret);
                DWORD start = 99;
                DWORD end = 99;
                edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                 reinterpret_cast<LPARAM>(&end));
                read.emplace_back(start, end);
            }
        })
        .Key(VK_END)
        .Then([&] {
            DWORD start = 99;
            DWORD end = 99;
            dlg.GetDlgItem(kDocument)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                                   reinterpret_cast<LPARAM>(&end));
            read.emplace_back(start, end);
        })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(read, (std::vector<std::pair<DWORD, DWORD>>{{2, 4}, {2, 4}, {7, 7}, {8, 8}}));
}

// A single-line edit's text is UTF-8: its selection reads back in those bytes too.
TEST_P(ReadingAidsRows, ALineEditsSelectionReadsBackInItsBytes) {
    TraceDialog dlg(kFormDialog);
    std::vector<std::pair<DWORD, DWORD>> read;
    Script()
        .Then([&] {
            CWnd& edit = *dlg.GetDlgItem(kName);
            edit.SetWindowText("\xE6\x97\xA5\xE6\x9C\xACx");  // 日本x
            for (const auto& [anchor, caret] : {std::pair{3, 7}, {7, 3}}) {
                edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(anchor), caret);
                DWORD start = 99;
                DWORD end = 99;
                edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                 reinterpret_cast<LPARAM>(&end));
                read.emplace_back(start, end);
            }
        })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(read, (std::vector<std::pair<DWORD, DWORD>>{{3, 7}, {3, 7}}));
}

KOWABI_BOTH_BACKENDS(ReadingAidsRows);

}  // namespace
}  // namespace kowabi::testing
