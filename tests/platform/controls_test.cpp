// Controls, texts, edit messages, geometry, the menu and the key state.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

using ControlsTest = HeadlessTest;

CString TextOf(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text;
}

TEST_F(ControlsTest, ControlsExistOnlyWhileTheWindowDoes) {
    TraceDialog dlg;
    EXPECT_EQ(dlg.GetDlgItem(kName), nullptr);
    // Steps are only queued here and run inside DoModal, while the window exists. The closing
    // kQuit ends the modal run; without it DoModal would have no reason to return.
    script
        .Then([&] {
            // A failed ASSERT leaves only this lambda, not the test; it guards the dereference on
            // the next line.
            ASSERT_NE(dlg.GetDlgItem(kName), nullptr);
            EXPECT_EQ(dlg.GetDlgItem(kName)->GetDlgCtrlID(), kName);
            EXPECT_EQ(dlg.GetDlgItem(1234), nullptr);
        })
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(dlg.GetDlgItem(kName), nullptr);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(ControlsTest, TextsOfAControlAndOfTheTitle) {
    TraceDialog dlg;
    // Before the window exists there is nothing to set or read.
    dlg.SetWindowText("lost");
    EXPECT_EQ(TextOf(dlg), "");
    script
        .Then([&] {
            CWnd& name = *dlg.GetDlgItem(kName);
            EXPECT_EQ(TextOf(name), "anonymous");  // from the template
            // "名前" (name) in UTF-8: E5 90 8D E5 89 8D
            name.SetWindowText("\xE5\x90\x8D\xE5\x89\x8D");
            EXPECT_EQ(TextOf(name), "\xE5\x90\x8D\xE5\x89\x8D");
            EXPECT_EQ(name.GetWindowTextLength(), 6);  // bytes

            EXPECT_EQ(TextOf(dlg), "Form");
            dlg.SetWindowText("Kowabi - form.txt");
            EXPECT_EQ(TextOf(dlg), "Kowabi - form.txt");
        })
        .Command(kQuit);
    dlg.DoModal();
    const recording::WindowRecord& w = *seen.Window(kFormDialog);
    // The record outlives the window and keeps each title in order, starting with the template's.
    // "lost" is not among them, since it was set before there was a window.
    EXPECT_EQ(w.titles, (std::vector<std::string>{"Form", "Kowabi - form.txt"}));
    EXPECT_EQ(w.controls.at(kName).text, "\xE5\x90\x8D\xE5\x89\x8D");
    EXPECT_EQ(w.controls.at(kLabel).text, "Notes:");  // untouched
}

TEST_F(ControlsTest, EditMessagesReachTheEdit) {
    TraceDialog dlg;
    // Looks the control up anew and returns a copy, so each expectation sees the state left by the
    // message before it. Call it only once the window has been created, since it dereferences the
    // record.
    const auto notes = [&] { return seen.Window(kFormDialog)->controls.at(kNotes); };
    script
        .Then([&] {
            CWnd& edit = *dlg.GetDlgItem(kNotes);
            edit.SetWindowText("abcdefg");
            edit.SendMessage(EM_SETREADONLY, TRUE);
            EXPECT_TRUE(notes().readOnly);
            edit.SendMessage(EM_SETSEL, 2, 5);
            EXPECT_EQ(notes().selStart, 2);
            EXPECT_EQ(notes().selEnd, 5);
            edit.SendMessage(EM_SETSEL, 0, -1);  // all of it
            // An end of -1 is resolved to the text length, 7 for "abcdefg", and not stored as it
            // is.
            EXPECT_EQ(notes().selEnd, 7);
            // Drops the selection and leaves the caret at 0 for the typing below; with all seven
            // characters still selected, the accepted "x" would replace them.
            edit.SendMessage(EM_SETSEL, 0, 0);
            edit.SendMessage(EM_SCROLLCARET);
            EXPECT_EQ(notes().scrolls, 1);
        })
        .FocusControl(kNotes)
        .Type("x")  // refused: read-only
        .Then([&] {
            EXPECT_EQ(notes().text, "abcdefg");
            dlg.GetDlgItem(kNotes)->SendMessage(EM_SETREADONLY, FALSE);
        })
        .Type("x")  // at the caret, position 0
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_FALSE(notes().readOnly);
    EXPECT_EQ(notes().text, "xabcdefg");
}

RECT Client(const CWnd& wnd) {
    RECT r;
    wnd.GetClientRect(&r);
    return r;
}

// Compares the edges by member name, so it serves both RECT and kowabi::Rect.
MATCHER_P4(IsRect, left, top, right, bottom, "") {
    return arg.left == left && arg.top == top && arg.right == right && arg.bottom == bottom;
}

TEST_F(ControlsTest, MoveWindowAndClientRectangles) {
    TraceDialog dlg;
    script
        .Then([&] {
            // Dialog units: 200 x 100 at x * 6 / 4 and y * 12 / 8.
            EXPECT_THAT(Client(dlg), IsRect(0, 0, 300, 150));
            CWnd& edit = *dlg.GetDlgItem(kNotes);
            // The template's units are converted on creation: 120 * 6 / 4 = 180 and 40 * 12 / 8 =
            // 60.
            EXPECT_THAT(Client(edit), IsRect(0, 0, 180, 60));  // 120 x 40 units
            // MoveWindow takes pixels, so these numbers come back without the conversion above.
            edit.MoveWindow(0, 0, 300, 150);
            EXPECT_THAT(Client(edit), IsRect(0, 0, 300, 150));
        })
        .Resize(500, 400)
        .Then([&] { EXPECT_THAT(Client(dlg), IsRect(0, 0, 500, 400)); })
        .Command(kQuit);
    dlg.DoModal();
    // Read after the dialog grew to 500 x 400: resizing the dialog does not by itself move or
    // stretch its controls.
    const kowabi::Rect r = seen.Window(kFormDialog)->controls.at(kNotes).rect;
    EXPECT_THAT(r, IsRect(0, 0, 300, 150));
}

TEST_F(ControlsTest, ModifyMenuByCommandSetsCheckAndText) {
    TraceDialog dlg;
    const auto item = [&] { return seen.Window(kFormDialog)->menu.at(kMenuReadOnly); };
    script
        .Then([&] {
            CMenu* menu = dlg.GetMenu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(item().text, "&Read only");
            EXPECT_FALSE(item().checked);

            // The first id finds the item, the second is the id it has afterwards. Passing the
            // same one twice keeps the command reachable for the lookups that follow.
            EXPECT_TRUE(menu->ModifyMenu(kMenuReadOnly, MF_BYCOMMAND | MF_STRING | MF_CHECKED,
                                         kMenuReadOnly, "&Read only"));
            EXPECT_TRUE(item().checked);
            EXPECT_EQ(menu->GetMenuState(kMenuReadOnly, MF_BYCOMMAND), MF_CHECKED);

            // MF_UNCHECKED is zero in Win32, so it is the lack of MF_CHECKED that clears the mark.
            // Each call states the whole item, check and text together.
            EXPECT_TRUE(menu->ModifyMenu(kMenuReadOnly, MF_BYCOMMAND | MF_STRING | MF_UNCHECKED,
                                         kMenuReadOnly, "Read &only"));
            EXPECT_FALSE(item().checked);
            EXPECT_EQ(item().text, "Read &only");
            EXPECT_EQ(menu->GetMenuState(kMenuReadOnly, MF_BYCOMMAND), MF_UNCHECKED);

            // No such command; by position the program never asks.
            EXPECT_FALSE(menu->ModifyMenu(4711, MF_BYCOMMAND | MF_CHECKED, 4711, "x"));
            EXPECT_FALSE(menu->ModifyMenu(0, MF_BYPOSITION | MF_CHECKED, kMenuOpen, "x"));
            // The refused call by position must not have touched the item whose id it passed as
            // the new one.
            EXPECT_FALSE(seen.Window(kFormDialog)->menu.at(kMenuOpen).checked);
        })
        .Command(kQuit);
    dlg.DoModal();
}

TEST_F(ControlsTest, WindowWithoutMenuHasNone) {
    TraceDialog dlg(kPlainDialog);
    // IDOK ends this dialog, so no kQuit step is needed.
    script.Then([&] { EXPECT_EQ(dlg.GetMenu(), nullptr); }).Command(IDOK);
    dlg.DoModal();
}

TEST_F(ControlsTest, ShiftHeldReadsHighByteFF) {
    // GetKeyState returns a signed 16-bit value, and the right shift copies its sign: 0xFF80 is
    // -128, shifted by 8 it is -1, and the mask leaves 0xFF. A state of 0x8000 would give 0x80 and
    // fail the test.
    const auto high = [] { return (GetKeyState(VK_SHIFT) >> 8) & 0xFF; };
    TraceDialog dlg;
    // HoldShift lasts over the following steps until it is released, so the key is read before,
    // during and after.
    script.Then([&] { EXPECT_EQ(GetKeyState(VK_SHIFT), 0); })
        .HoldShift(true)
        .Then([&] {
            EXPECT_EQ(high(), 0xFF);
            EXPECT_LT(GetKeyState(VK_SHIFT), 0);  // the high bit, as callers test it
            EXPECT_EQ(GetKeyState(VK_RETURN), 0);
        })
        .HoldShift(false)
        .Then([&] { EXPECT_EQ(GetKeyState(VK_SHIFT), 0); })
        .Command(kQuit);
    dlg.DoModal();
}

}  // namespace
}  // namespace kowabi::testing
