// Menus (check marks, grayed items) and message boxes of every style with their answers, on
// both backends.
#include <gtest/gtest.h>

#include "conformance_fixture.h"
#include "platform/win_app.h"
#include "test_app.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

using MenuRows = ConformanceTest;

TEST_P(MenuRows, CheckMarkAndTextShowAsSet) {
    TraceDialog dlg;
    std::optional<WindowPeer::MenuItemView> checked, unchecked;
    Script()
        .Then([&] {
            // The id is given twice: first to find the item, then as the id it has afterwards.
            dlg.GetMenu()->ModifyMenu(kMenuReadOnly, MF_BYCOMMAND | MF_STRING | MF_CHECKED,
                                      kMenuReadOnly, "&Read only");
            // Each view is stored before the next change to the menu, so the two states can be
            // compared after the run.
            checked = dlg.Peer()->MenuItem(kMenuReadOnly);
            dlg.GetMenu()->CheckMenuItem(kMenuReadOnly, MF_UNCHECKED);
            unchecked = dlg.Peer()->MenuItem(kMenuReadOnly);
        })
        .Command(kQuit);
    dlg.DoModal();
    // Both views are read through the optional below, so the row stops here if the menu did not
    // give one.
    ASSERT_TRUE(checked && unchecked);
    EXPECT_TRUE(checked->checked);
    EXPECT_EQ(checked->text, "&Read only");
    EXPECT_FALSE(unchecked->checked);
}

// A submenu's radio items: chosen as any item, the bullet on the one checked only.
TEST_P(MenuRows, RadioItemsOfASubmenuRunAndShowOneCheck) {
    TraceDialog dlg;
    std::optional<WindowPeer::MenuItemView> one, two, oneAgain, twoAgain;
    UINT state = 0;
    Script()
        .Then([&] {
            // The first two ids bound the group and the third is the one to check; the others in
            // the group lose their mark.
            dlg.GetMenu()->CheckMenuRadioItem(kChoiceOne, kChoiceTwo, kChoiceOne, MF_BYCOMMAND);
            one = dlg.Peer()->MenuItem(kChoiceOne);
            two = dlg.Peer()->MenuItem(kChoiceTwo);
        })
        .Command(kChoiceTwo)
        .Then([&] {
            // The second call moves the mark from one item to the other, which shows that the old
            // one is cleared without a call of its own.
            dlg.GetMenu()->CheckMenuRadioItem(kChoiceOne, kChoiceTwo, kChoiceTwo, MF_BYCOMMAND);
            oneAgain = dlg.Peer()->MenuItem(kChoiceOne);
            twoAgain = dlg.Peer()->MenuItem(kChoiceTwo);
            state = dlg.GetMenu()->GetMenuState(kChoiceTwo, MF_BYCOMMAND);
        })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(Trace(), "choice;");
    ASSERT_TRUE(one && two && oneAgain && twoAgain);
    EXPECT_EQ(two->text, "&Two");
    EXPECT_TRUE(one->checked);
    EXPECT_FALSE(two->checked);
    EXPECT_FALSE(oneAgain->checked);
    EXPECT_TRUE(twoAgain->checked);
    // Compared as a whole, so a grayed flag beside the check mark would fail too.
    EXPECT_EQ(state, MF_CHECKED);
}

TEST_P(MenuRows, EnabledItemRunsItsHandler) {
    TraceDialog dlg;
    Script().Command(kAppCommand).Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(Trace(), "app;");
}

TEST_P(MenuRows, GrayedItemCannotBeChosen) {
    TraceDialog dlg;
    bool grayed = false;
    Script()
        .Then([&] {
            dlg.GetMenu()->ModifyMenu(kAppCommand, MF_BYCOMMAND | MF_STRING | MF_GRAYED,
                                      kAppCommand, "&App command");
            // Read before the command is tried, so the row shows that the item was gray at that
            // moment.
            grayed = dlg.Peer()->MenuItem(kAppCommand)->grayed;
        })
        .Command(kAppCommand)
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_TRUE(grayed);
    EXPECT_EQ(Trace(), "");  // the handler never ran
    ExpectFailures({"command 2100 is grayed in dialog 901"});
}
KOWABI_BOTH_BACKENDS(MenuRows);

// One box: its style, the button the script presses and what MessageBox returns. The last field is
// false where the style has no such button, and then answer and result differ.
struct BoxRow {
    unsigned style;
    int answer;  // what the script presses
    int result;  // what the caller gets
    bool offered;
};

const BoxRow kBoxRows[] = {
    {MB_OK, IDOK, IDOK, true},
    {MB_OKCANCEL, IDOK, IDOK, true},
    {MB_OKCANCEL, IDCANCEL, IDCANCEL, true},
    {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES, IDYES, true},
    {MB_YESNOCANCEL | MB_ICONQUESTION, IDNO, IDNO, true},
    {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL, IDCANCEL, true},
    {MB_YESNO | MB_ICONEXCLAMATION, IDYES, IDYES, true},
    {MB_YESNO | MB_ICONEXCLAMATION, IDNO, IDNO, true},
    // Answers the box does not offer: a script error; the box gives what closing it would.
    {MB_YESNO, IDCANCEL, IDNO, false},
    {MB_OK | MB_ICONHAND, IDYES, IDOK, false},
    {MB_YESNOCANCEL, IDOK, IDCANCEL, false},
};

using BoxRows = ConformanceTest;

// Each answer is queued before its box opens, because MessageBox returns only once it is answered.
// The refused answers are gathered in table order, as the failures are matched in order: IDCANCEL,
// IDYES and IDOK give the pieces for 2, 6 and 1.
TEST_P(BoxRows, EveryStyleGivesTheAnswerPressed) {
    std::vector<std::string> failures;
    for (const BoxRow& row : kBoxRows) {
        SCOPED_TRACE(::testing::Message() << "style " << row.style << " answer " << row.answer);
        Script().ExpectBox("質問", row.answer, "Kowabi", row.style);
        // An unnamed CWnd with no window behind it makes the call, so these boxes have no owner.
        EXPECT_EQ(CWnd().MessageBox("質問", "Kowabi", row.style), row.result);
        if (!row.offered) failures.push_back("offers no answer " + std::to_string(row.answer));
    }
    ExpectFailures(failures);
}

// The first box opens inside a step and is answered by the script's next entry. Its null caption
// must show as the application's name. The second has no entry waiting for it, so it is reported
// and closed with IDNO, since a Yes/No box has no Cancel.
TEST_P(BoxRows, BoxOwnedByTheDialogAndUnexpectedBoxes) {
    TraceDialog dlg;
    int inside = 0;
    Script()
        .Then([&] { inside = dlg.MessageBox("within", nullptr, MB_OKCANCEL); })
        .ExpectBox("within", IDCANCEL, AfxGetAppName(), MB_OKCANCEL)
        .Then([&] {
            // Not in the script: reported, and closed as a person closing it would.
            EXPECT_EQ(AfxMessageBox("surprise", MB_YESNO), IDNO);
        })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(inside, IDCANCEL);
    ExpectFailures({"unexpected message box was shown: \"surprise\""});
}

// The one box differs from its entry in text, caption and style, and each difference is reported
// by itself; 0 is MB_OK and 1 is MB_OKCANCEL. The entry for "never" is still waiting when the
// dialog runs, so it is reported as not shown, and the quit command after it still ends the run.
TEST_P(BoxRows, BoxOtherThanExpectedIsReported) {
    Script().ExpectBox("expected", IDOK, "formview", MB_OKCANCEL).ExpectBox("never", IDOK);
    EXPECT_EQ(CWnd().MessageBox("shown", "other", MB_OK), IDOK);
    TraceDialog dlg;
    Script().Command(kQuit);
    dlg.DoModal();
    ExpectFailures({"\"shown\" shown where \"expected\"", "caption \"other\", not \"formview\"",
                    "style 0, not 1", "message box was never shown: \"never\""});
}
KOWABI_BOTH_BACKENDS(BoxRows);

}  // namespace
}  // namespace kowabi::testing
