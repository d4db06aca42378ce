// The dialog manager: which key or request becomes which command, focus and the modal run.
#include <gtest/gtest.h>

#include <string>

#include "dialog_manager_cases.h"
#include "headless_fixture.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

using DialogManagerTest = HeadlessTest;

// HeadlessTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class EnterTest : public HeadlessTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, EnterGoesToTheEditOrTheDefaultButton) {
    const EnterCase& c = GetParam();
    script.FocusControl(c.focus).Key(VK_RETURN);
    // In these rows Enter leaves the dialog open, so kQuit has to end the run. In the others Enter
    // has already closed it, and the result is the code of the button.
    if (c.result == kQuitCode) script.Command(kQuit);
    TraceDialog dlg(c.dialog);
    EXPECT_EQ(dlg.DoModal(), c.result);
    EXPECT_EQ(Trace(), c.trace);
    const auto& controls = seen.Window(c.dialog)->controls;
    // The check covers a template without kNotes, where at() would throw; its text then counts as
    // empty.
    EXPECT_EQ(controls.contains(kNotes) ? controls.at(kNotes).text : "", c.notes);
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterTest, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CloseTest : public HeadlessTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, CancelArrivesInOrderAndMayBeRefused) {
    const CloseCase& c = GetParam();
    TraceDialog dlg;
    // Must be set before DoModal, which performs all the steps before it returns.
    dlg.refuseCancel = c.refuse;
    script.FocusControl(kNotes).Type("text");
    c.closeBox ? script.CloseBox() : script.Key(VK_ESCAPE);
    // A refused cancel keeps the dialog running. The result kQuitCode then proves that kQuit ended
    // it and not the cancel.
    if (c.result == kQuitCode) script.Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), c.result);
    EXPECT_EQ(Trace(), c.trace);
    EXPECT_EQ(seen.Window(kFormDialog)->result, c.result);
    EXPECT_EQ(seen.Window(kFormDialog)->controls.at(kNotes).text, "text");
}

INSTANTIATE_TEST_SUITE_P(Requests, CloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogManagerTest, EndDialogEndsDoModalWithItsCode) {
    script.Command(kQuit);
    TraceDialog dlg;
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_FALSE(seen.Window(kFormDialog)->visible);
}

// Ends itself in OnInitDialog, before its loop starts: it returns at once and never shows.
class EndsAtOnce : public TraceDialog {
  public:
    EndsAtOnce() : TraceDialog(kVisibleDialog) {}
    BOOL OnInitDialog() override {
        EndDialog(7);
        return TRUE;
    }
};

TEST_F(DialogManagerTest, EndDialogDuringInitialisationEndsBeforeTheLoop) {
    EndsAtOnce dlg;
    EXPECT_EQ(dlg.DoModal(), 7);
    EXPECT_EQ(Trace(), "");  // never painted
}

TEST_F(DialogManagerTest, InitDialogTrueFocusesTheFirstTabStop) {
    TraceDialog dlg;
    // kLabel comes first but takes no focus.
    script.Then([&] { EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(kNotes)); }).Command(kQuit);
    dlg.DoModal();
}

class FocusesItself : public TraceDialog {
  public:
    BOOL OnInitDialog() override {
        GetDlgItem(kName)->SetFocus();
        // FALSE tells the dialog manager that the focus is already placed. TRUE would move it to
        // the first tab stop, kNotes, as in the test above.
        return FALSE;
    }
};

TEST_F(DialogManagerTest, InitDialogFalseKeepsTheFocusItSet) {
    FocusesItself dlg;
    script.Then([&] { EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(kName)); }).Command(kQuit);
    dlg.DoModal();
}

class OuterDialog : public TraceDialog {
  protected:
    void OnOpenInner() {
        TraceDialog inner(kPlainDialog, this);
        // DoModal runs a whole inner loop within this handler, and the inner dialog writes "ok;"
        // to the same trace before this text is appended. IDOK is 1, hence "ok;inner 1;".
        Trace() += "inner " + std::to_string(inner.DoModal()) + ";";
    }
    DECLARE_MESSAGE_MAP()
};

// Naming TraceDialog as the base map passes on commands not listed here, such as kQuit.
BEGIN_MESSAGE_MAP(OuterDialog, TraceDialog)
ON_COMMAND(kOpenInner, OnOpenInner)
END_MESSAGE_MAP()

TEST_F(DialogManagerTest, NestedDialogTakesTheStepsAndGivesTheFocusBack) {
    OuterDialog outer;
    // One script feeds both loops: the steps after kOpenInner go to the inner dialog until IDOK
    // closes it, then the outer dialog takes the rest.
    script.FocusControl(kName)
        .Command(kOpenInner)
        .Then([&] {
            const CWnd* focus = CWnd::GetFocus();
            ASSERT_NE(focus, nullptr);
            EXPECT_NE(focus->Peer(), outer.Peer());  // the inner dialog's first tab stop
            EXPECT_EQ(focus->GetDlgCtrlID(), IDOK);
        })
        .Command(IDOK)  // performed by the inner dialog's loop
        .Then([&] { EXPECT_EQ(CWnd::GetFocus(), outer.GetDlgItem(kName)); })
        .Command(kQuit);
    EXPECT_EQ(outer.DoModal(), kQuitCode);
    EXPECT_EQ(Trace(), "ok;inner 1;");
}

// A modal run shows its window whatever the template's WS_VISIBLE says, as the real modal
// loop does; either way it paints once shown, before the first step.
class ShownDialogTest : public HeadlessTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShownDialogTest, ModalDialogIsShownAndPaintsBeforeTheFirstStep) {
    TraceDialog dlg(static_cast<UINT>(GetParam()));
    dlg.tracePaints = true;
    script.Then([&] {
        Trace() += "step;";
        EXPECT_TRUE(dlg.IsWindowVisible());
    });
    script.Paint().Command(kQuit);
    dlg.DoModal();
    // The first paint comes from showing the window, the second from the Paint step.
    EXPECT_EQ(Trace(), "paint;step;paint;");
}

INSTANTIATE_TEST_SUITE_P(Templates, ShownDialogTest,
                         ::testing::Values(kVisibleDialog, kFormDialog));

TEST_F(DialogManagerTest, MissingTemplateFailsWithoutAWindow) {
    // No steps are queued, because without a window no modal loop starts to perform them.
    TraceDialog dlg(777);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(seen.Window(777), nullptr);
}

}  // namespace
}  // namespace kowabi::testing
