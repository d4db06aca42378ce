// How the main window behaves as a window: closing, Escape, Enter, sizing, the minimised icon.
#include <gmock/gmock.h>

#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

using kowabi::res::kMsgAskSaveChangesNoFile;

TEST_F(AppTest, EscapeLeavesTheWindowOpenAndTheCloseBoxClosesIt) {
    backend.FocusControl(IDC_TEXT).Type("abc").Key(VK_ESCAPE);
    backend.Then([&] { EXPECT_FALSE(MainWindow().result.has_value()); });
    backend.CloseBox().ExpectBox(kMsgAskSaveChangesNoFile, IDNO);
    RunProgram();
    EXPECT_EQ(Edit().text, "abc");
    EXPECT_EQ(MainWindow().result, IDCANCEL);
}

TEST_F(AppTest, EnterInTheEditIsALineEndNotAClose) {
    backend.FocusControl(IDC_TEXT).Type("a").Key(VK_RETURN).Type("b");
    backend.Command(IDOK).ExpectBox(kMsgAskSaveChangesNoFile, IDNO);
    RunProgram();
    EXPECT_EQ(Edit().text, "a\r\nb");
    EXPECT_EQ(MainWindow().result, IDOK);
}

TEST_F(AppTest, ExitClosesAlsoInReadOnlyMode) {
    WriteProfile("[Kowabi]\nReadOnly=1\n");
    backend.Command(IDOK);
    RunProgram();
    EXPECT_EQ(MainWindow().result, IDOK);
}

TEST_F(AppTest, AForeignCloseClosesOnlyWhenNothingHasTheFocus) {
    backend.FocusControl(IDC_TEXT).Then([] { Main().SendMessage(WM_CLOSE); });
    backend.Then([&] { EXPECT_FALSE(MainWindow().result.has_value()); });
    backend.FocusControl(-1).Then([] {
        Main().SendMessage(WM_CLOSE);
        EXPECT_EQ(Main().m_bClosing, 0);  // no system Close came
    });
    RunProgram();
    EXPECT_EQ(MainWindow().result, IDCANCEL);
}

TEST_F(AppTest, TheEditCoversTheClientAreaAtEverySize) {
    auto covers = [&](int w, int h) {
        const Rect r = Edit().rect;
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, w);
        EXPECT_EQ(r.bottom, h);
    };
    backend.Then([&] { covers(190 * 6 / 4, 129 * 12 / 8); });
    backend.Resize(800, 600).Then([&] { covers(800, 600); });
    backend.Resize(120, 40).Then([&] { covers(120, 40); });
    backend.Resize(1024, 740, true).Then([&] { covers(1024, 740); });
    backend.Command(IDOK);
    RunProgram();
}

// The desktop shows a minimised window as its icon and sends it no paint (a paint step is a
// script error on both backends): the window's part is the icon it set, big and small.
TEST_F(AppTest, AMinimisedWindowIsShownByTheIconItSet) {
    bool iconic = false;
    backend.Resize(101, 60).Minimize().Then([&] { iconic = Main().IsIconic(); });
    backend.Restore().Command(IDOK);
    RunProgram();
    const auto& w = MainWindow();
    EXPECT_TRUE(iconic);
    ASSERT_NE(w.bigIcon, nullptr);
    EXPECT_EQ(w.bigIcon, w.smallIcon);
    EXPECT_TRUE(w.drawnIcons.empty());
}

}  // namespace
}  // namespace kowabi::testing
