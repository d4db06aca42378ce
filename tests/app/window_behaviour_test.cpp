// How the main window behaves as a window: closing, Escape, Enter, sizing, the minimised icon.
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <utility>

#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

using kowabi::res::kMsgAskSaveChangesNoFile;

KOWABI_FLOW(AppTest, EscapeLeavesTheWindowOpenAndTheCloseBoxClosesIt) {
    std::string text;
    script.FocusControl(IDC_TEXT).Type("abc").Key(VK_ESCAPE);
    script.Then([&] {
        EXPECT_FALSE(MainWindow().result.has_value());
        text = EditText();  // still open: this step runs in it
    });
    script.CloseBox().ExpectBox(kMsgAskSaveChangesNoFile, IDNO);
    RunProgram();
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(Edit().text, "abc");
    EXPECT_EQ(MainWindow().result, IDCANCEL);
}

KOWABI_FLOW(AppTest, EnterInTheEditIsALineEndNotAClose) {
    std::string text;
    script.FocusControl(IDC_TEXT).Type("a").Key(VK_RETURN).Type("b");
    script.Then([&] { text = EditText(); });
    script.Command(IDOK).ExpectBox(kMsgAskSaveChangesNoFile, IDNO);
    RunProgram();
    EXPECT_EQ(text, "a\r\nb");
    EXPECT_EQ(Edit().text, "a\r\nb");
    EXPECT_EQ(MainWindow().result, IDOK);
}

KOWABI_FLOW(AppTest, ExitClosesAlsoInReadOnlyMode) {
    WriteProfile("[Kowabi]\nReadOnly=1\n");
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(MainWindow().result, IDOK);
}

KOWABI_FLOW(AppTest, AForeignCloseClosesOnlyWhenNothingHasTheFocus) {
    script.FocusControl(IDC_TEXT).Then([] { Main().SendMessage(WM_CLOSE); });
    script.Then([&] {
        EXPECT_FALSE(MainWindow().result.has_value());
        EXPECT_EQ(Main().m_bClosing, 0);
    });
    script.FocusControl(-1).Then([] {
        Main().SendMessage(WM_CLOSE);
        EXPECT_EQ(Main().m_bClosing, 0);  // no system Close came
    });
    RunProgram();
    EXPECT_EQ(MainWindow().result, IDCANCEL);
}

KOWABI_FLOW(AppTest, TheEditCoversTheClientAreaAtEverySize) {
    int checked = 0;
    // A size the script gives is the client area's; a maximised one is the desktop's. The
    // record and the window's own reading of its client area and edit must agree on it.
    auto covers = [&](std::optional<std::pair<int, int>> size) {
        ++checked;
        const Rect r = Edit().rect;
        const Rect client = MainWindow().client;
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, client.right);
        EXPECT_EQ(r.bottom, client.bottom);
        RECT live, edit;
        Main().GetClientRect(&live);
        Main().GetDlgItem(IDC_TEXT)->GetClientRect(&edit);
        EXPECT_EQ(edit.right - edit.left, live.right - live.left);
        EXPECT_EQ(edit.bottom - edit.top, live.bottom - live.top);
        if (size) {
            EXPECT_EQ(std::make_pair(client.right, client.bottom), *size);
            EXPECT_EQ(std::make_pair(live.right, live.bottom), *size);
        }
    };
    script.Then([&] {
        covers(std::nullopt);
        if (Kind() == BackendKind::Headless) covers(std::make_pair(190 * 6 / 4, 129 * 12 / 8));
    });
    script.Resize(800, 600).Then([&] { covers(std::make_pair(800, 600)); });
    script.Resize(120, 40).Then([&] { covers(std::make_pair(120, 40)); });
    script.Resize(500, 400).Then([&] { covers(std::make_pair(500, 400)); });
    script.Resize(160, 90).Then([&] { covers(std::make_pair(160, 90)); });
    script.Resize(1024, 740, true).Then([&] { covers(std::nullopt); });
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(checked, Kind() == BackendKind::Headless ? 7 : 6);
}

// The desktop shows a minimised window as its icon and sends it no paint (a paint step is a
// script error on both backends): the window's part is the icon it set, big and small.
KOWABI_FLOW(AppTest, AMinimisedWindowIsShownByTheIconItSet) {
    bool iconic = false, restored = false;
    script.Resize(101, 60).Minimize().Then([&] { iconic = Main().IsIconic(); });
    script.Restore().Then([&] { restored = !Main().IsIconic(); }).Command(IDOK);
    RunProgram();
    const auto& w = MainWindow();
    EXPECT_TRUE(iconic);
    EXPECT_TRUE(restored);
    ASSERT_NE(w.bigIcon, nullptr);
    EXPECT_EQ(w.bigIcon, w.smallIcon);
    EXPECT_TRUE(w.drawnIcons.empty());
}

}  // namespace
}  // namespace kowabi::testing
