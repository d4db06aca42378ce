// The dialog manager on both backends: Enter, Escape, the default button, the close box, and
// which window a modal run shows.
#include <gtest/gtest.h>

#include "conformance_fixture.h"
#include "dialog_manager_cases.h"
#include "test_app.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

// A missing control reads as an empty text.
CString TextOf(const CWnd* wnd) {
    CString text;
    if (wnd != nullptr) wnd->GetWindowText(text);
    return text;
}

class EnterRows : public ConformanceTest {
  protected:
    void Run(const EnterCase& row) {
        TraceDialog dlg(static_cast<UINT>(row.dialog));
        CString notes;
        Script().FocusControl(row.focus).Key(VK_RETURN);
        // With this result Enter left the dialog open, so the script reads the notes and ends the
        // run itself. In the other cases Enter ends the dialog, and further steps would be left
        // over; notes then stays empty.
        if (row.result == kQuitCode)
            Script().Then([&] { notes = TextOf(dlg.GetDlgItem(kNotes)); }).Command(kQuit);
        EXPECT_EQ(dlg.DoModal(), row.result);
        EXPECT_EQ(Trace(), row.trace);
        EXPECT_EQ(notes, row.notes);
    }
};

TEST_P(EnterRows, EnterGoesToTheEditOrTheDefaultButton) {
    for (const EnterCase& row : kEnterCases) {
        SCOPED_TRACE(row.name);
        // SetUp clears the trace once per test, not once per row of the table, so each case clears
        // it again.
        Trace().clear();
        Run(row);
    }
}
KOWABI_BOTH_BACKENDS(EnterRows);

using CloseRows = ConformanceTest;

TEST_P(CloseRows, CancelArrivesInOrderAndMayBeRefused) {
    for (const CloseCase& row : kCloseCases) {
        SCOPED_TRACE(row.name);
        Trace().clear();
        TraceDialog dlg;
        dlg.refuseCancel = row.refuse;
        Script().FocusControl(kName);
        if (row.closeBox) {
            Script().CloseBox();
        } else {
            Script().Key(VK_ESCAPE);
        }
        // A refused cancel leaves the dialog running, so the script needs a command that ends it.
        if (row.refuse) Script().Command(kQuit);
        EXPECT_EQ(dlg.DoModal(), row.result);
        EXPECT_EQ(Trace(), row.trace);
    }
}
KOWABI_BOTH_BACKENDS(CloseRows);

using ScriptErrorRows = ConformanceTest;

// The real window has no state with nothing focused in which a key could be pressed.
TEST_P(ScriptErrorRows, KeyWithNothingFocusedIsAScriptError) {
    TraceDialog dlg;
    // The key is reported as a failure and not delivered, which the empty trace shows; the script
    // then goes on to the quit command.
    Script().FocusControl(-1).Key(VK_RETURN).Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(Trace(), "");
    ExpectFailures({"with nothing focused"});
}

TEST_P(ScriptErrorRows, CommandNothingSendsIsAScriptError) {
    TraceDialog dlg;
    Script().Command(4321).Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    ExpectFailures({"nothing in dialog 901 sends command 4321"});
}

TEST_P(ScriptErrorRows, FocusOnAControlTheWindowLacksIsAScriptError) {
    TraceDialog dlg;
    Script().FocusControl(4321).Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    ExpectFailures({"dialog 901 has no control 4321"});
}

// The script has no steps at all. DoModal must still return, with IDCANCEL, rather than wait for
// input that never comes.
TEST_P(ScriptErrorRows, ScriptEndingWithTheWindowOpenIsReportedAndCancels) {
    TraceDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ExpectFailures({"dialog 901 was still open"});
}
KOWABI_BOTH_BACKENDS(ScriptErrorRows);

// A modal run shows its window whether or not the template has WS_VISIBLE: the dialog
// manager shows a modal dialog once its loop runs.
class VisibilityRows : public ConformanceTest {};

TEST_P(VisibilityRows, ModalRunShowsTheWindowWhateverTheTemplateSays) {
    for (const int id : {kVisibleDialog, kFormDialog}) {
        SCOPED_TRACE(id);
        Trace().clear();
        TraceDialog dlg(static_cast<UINT>(id));
        bool visible = false;
        // Visibility is read during the run, as the window is not there to ask once DoModal has
        // returned.
        Script().Then([&] { visible = dlg.IsWindowVisible(); }).Command(kQuit);
        EXPECT_EQ(dlg.DoModal(), kQuitCode);
        EXPECT_TRUE(visible);
    }
}

TEST_P(VisibilityRows, ShownWindowHearsItsSizeBeforeTheFirstStep) {
    TraceDialog dlg;
    dlg.traceSizes = true;
    std::string expected;
    Script()
        .Then([&] {
            // The first step builds the expected entry from the client area: 300 by 200 would give
            // "size 0 300 200;", where 0 is SIZE_RESTORED. The whole trace is compared, so a
            // second size message or a different size fails the row.
            RECT client;
            dlg.GetClientRect(&client);
            expected = "size 0 " + std::to_string(client.right) + " " +
                       std::to_string(client.bottom) + ";";
        })
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(Trace(), expected);
}

// Ends itself with 7 from OnInitDialog, before a step of the script could run.
class EndsInInit : public TraceDialog {
  public:
    EndsInInit() : TraceDialog(kVisibleDialog) {}
    BOOL OnInitDialog() override {
        TraceDialog::OnInitDialog();
        EndDialog(7);
        return TRUE;
    }
};

TEST_P(VisibilityRows, DialogEndedWhileStartingNeverShows) {
    EndsInInit dlg;
    // With paints traced, the empty trace below also shows that no paint happened.
    dlg.tracePaints = true;
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(Trace(), "");  // never shown, never painted
}
KOWABI_BOTH_BACKENDS(VisibilityRows);

}  // namespace
}  // namespace kowabi::testing
