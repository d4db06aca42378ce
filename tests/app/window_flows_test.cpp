// How the main window behaves as a window, on both backends: closing, Escape, Enter, sizing
// and minimising. A flow that leaves the window open ends in a script failure, so every
// flow that ends shows the window closed.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

using kowabi::res::kMsgAskSaveChangesNoFile;

using WindowFlows = AppTest;

KOWABI_FLOW(WindowFlows, EscapeLeavesTheWindowOpenAndTheCloseBoxClosesIt) {
    std::string text;
    Script().FocusControl(IDC_TEXT).Type("abc").Key(VK_ESCAPE);
    Script().Then([&] { text = EditText(); });  // still open: this step runs in it
    Script().CloseBox().ExpectBox(kMsgAskSaveChangesNoFile, IDNO);
    RunProgram();
    EXPECT_EQ(text, "abc");
}

KOWABI_FLOW(WindowFlows, EnterInTheEditIsALineEndNotAClose) {
    std::string text;
    Script().FocusControl(IDC_TEXT).Type("a").Key(VK_RETURN).Type("b");
    Script().Then([&] { text = EditText(); }).Command(IDOK);
    Script().ExpectBox(kMsgAskSaveChangesNoFile, IDNO);
    RunProgram();
    EXPECT_EQ(text, "a\r\nb");
}

KOWABI_FLOW(WindowFlows, ExitClosesAlsoInReadOnlyMode) {
    WriteProfile("[Kowabi]\nReadOnly=1\n");
    Script().Command(IDOK);
    RunProgram();
}

KOWABI_FLOW(WindowFlows, AForeignCloseClosesOnlyWhenNothingHasTheFocus) {
    Script().FocusControl(IDC_TEXT).Then([] { Main().SendMessage(WM_CLOSE); });
    Script().Then([] { EXPECT_EQ(Main().m_bClosing, 0); });  // still open
    Script().FocusControl(-1).Then([] { Main().SendMessage(WM_CLOSE); });
    RunProgram();
}

KOWABI_FLOW(WindowFlows, TheEditCoversTheClientAreaAtEverySize) {
    std::vector<std::pair<RECT, RECT>> seen;  // client area, edit
    const auto sample = [&] {
        RECT client, edit;
        Main().GetClientRect(&client);
        CWnd* e = Main().GetDlgItem(IDC_TEXT);
        e->GetClientRect(&edit);
        seen.push_back({client, edit});
    };
    Script().Then(sample).Resize(500, 400).Then(sample).Resize(160, 90).Then(sample);
    Script().Command(IDOK);
    RunProgram();
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [client, edit] : seen) {
        EXPECT_EQ(edit.right - edit.left, client.right - client.left);
        EXPECT_EQ(edit.bottom - edit.top, client.bottom - client.top);
    }
    EXPECT_EQ(seen[1].first.right, 500);
    EXPECT_EQ(seen[1].first.bottom, 400);
}

// The desktop shows a minimised window as its icon and sends it no paint.
KOWABI_FLOW(WindowFlows, AMinimisedWindowIsIconicAndComesBack) {
    bool iconic = false, restored = true;
    Script().Minimize().Then([&] { iconic = Main().IsIconic(); });
    Script().Restore().Then([&] { restored = !Main().IsIconic(); }).Command(IDOK);
    RunProgram();
    EXPECT_TRUE(iconic);
    EXPECT_TRUE(restored);
}

}  // namespace
}  // namespace kowabi::testing
