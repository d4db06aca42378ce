// The document edit's modified flag and its blanking of byte ranges, on both backends: what
// sets and clears the flag, when the window hears of it, and that a blanking is one step
// that undo (Ctrl+Z, typed as 1A) takes back whole.
#include <gtest/gtest.h>

#include <vector>

#include "conformance_fixture.h"
#include "test_app.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

CString TextOf(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text;
}

using ModifiedRows = ConformanceTest;

// Typing sets the flag, a text set anew clears it, EM_SETMODIFY sets it either way, another
// code page keeps it; the window hears each flip once, and nothing else.
TEST_P(ModifiedRows, TheFlagFollowsTheUsersChangesAndTheWindowHearsEachFlip) {
    TraceDialog dlg(kDocumentDialog);
    auto edit = [&]() -> CWnd& { return *dlg.GetDlgItem(kDocument); };
    std::vector<std::string> seen;  // the trace at each point
    auto note = [&] {
        seen.push_back(Trace());
        Trace().clear();
    };
    Script()
        .FocusControl(kDocument)
        .Then([&] {
            Trace().clear();
            edit().SetWindowText("doc");
            note();  // a text set anew is no change
        })
        .Type("a")
        .Type("b")
        .Then(note)
        .Then([&] {
            edit().SendMessage(EM_SETCODEPAGE, 65001);
            note();  // the same bytes shown anew: still changed
            edit().SetWindowText("new");
            note();
            edit().SendMessage(EM_SETMODIFY, TRUE);
            edit().SendMessage(EM_SETMODIFY, TRUE);
            note();
            edit().SendMessage(EM_SETMODIFY, FALSE);
            note();
        })
        .Key(VK_RIGHT)  // moving the caret changes nothing
        .Then(note)
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(seen, (std::vector<std::string>{"", "modify 1;", "", "modify 0;", "modify 1;",
                                              "modify 0;", ""}));
}

// a<b 〖81〗 あ>c with a lone CR in a second tag, and a tag over a line end: each range becomes
// its length in spaces, the caret goes to the start, and the text counts as changed.
TEST_P(ModifiedRows, BlankedRangesAreOneStepThatUndoTakesBack) {
    const std::string doc = "a<b \x81 \x82\xA0>c<\r>\r\nd<e\r\nf>g";
    const std::string blanked = "a        c   \r\nd      g";
    const std::vector<ByteRange> ranges = {{1, 9}, {10, 13}, {16, 22}};
    TraceDialog dlg(kDocumentDialog);
    auto edit = [&]() -> CWnd& { return *dlg.GetDlgItem(kDocument); };
    std::vector<std::string> read;
    LRESULT modified = -1, modifiedAfterUndo = -1;
    Script()
        .FocusControl(kDocument)
        .Then([&] {
            edit().SetWindowText(doc.c_str());
            edit().SendMessage(EM_BLANKBYTES, 0, reinterpret_cast<LPARAM>(&ranges));
            read.push_back(TextOf(edit()).str());
            modified = edit().SendMessage(EM_GETMODIFY);
        })
        .Type("X")  // at the start
        .Then([&] { read.push_back(TextOf(edit()).str()); })
        .Type("\x1A")  // takes back the typing
        .Then([&] { read.push_back(TextOf(edit()).str()); })
        .Type("\x1A")  // and the blanking, whole
        .Then([&] {
            read.push_back(TextOf(edit()).str());
            modifiedAfterUndo = edit().SendMessage(EM_GETMODIFY);
        })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(read, (std::vector<std::string>{blanked, 'X' + blanked, blanked, doc}));
    EXPECT_EQ(modified, TRUE);
    EXPECT_EQ(modifiedAfterUndo, FALSE);
}

// A read-only edit is blanked all the same; its user cannot undo it.
TEST_P(ModifiedRows, AReadOnlyEditIsBlankedAndRefusesUndo) {
    const std::vector<ByteRange> ranges = {{1, 4}};
    TraceDialog dlg(kDocumentDialog);
    auto viewer = [&]() -> CWnd& { return *dlg.GetDlgItem(kViewer); };
    CString blanked, afterUndo;
    Script()
        .FocusControl(kViewer)
        .Then([&] {
            viewer().SetWindowText("a<b>c");
            viewer().SendMessage(EM_BLANKBYTES, 0, reinterpret_cast<LPARAM>(&ranges));
            blanked = TextOf(viewer());
        })
        .Type("\x1A")
        .Then([&] { afterUndo = TextOf(viewer()); })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(blanked, "a   c");
    EXPECT_EQ(afterUndo, "a   c");
}
KOWABI_BOTH_BACKENDS(ModifiedRows);

}  // namespace
}  // namespace kowabi::testing
