/*
 * Takes theApp through start, script and end within the test's own process. A test fills the
 * script first, because RunProgram returns only once InitInstance has played it. SetUp makes the
 * profile folder before the test body; TearDown removes it and then checks the script against the
 * failures the test announced.
 */
#include "app_fixture.h"

#include <stdexcept>

#include "tests/stage/script_end.h"

namespace kowabi::testing {

// The references reach into m_stage, so the header must go on declaring it before them.
AppTest::AppTest()
    : m_stage(MakeStage(PendingBackend())),
      stage(*m_stage),
      script(m_stage->Script()),
      seen(m_stage->Seen()) {}

std::string AppTest::Title() {
    CString title;
    Main().GetWindowText(title);
    return title.str();
}

// Lines end in \r\n here, whereas the stage's ShownText gives \n.
std::string AppTest::EditText() {
    CString text;
    Main().GetDlgItem(IDC_TEXT)->GetWindowText(text);
    return text.str();
}

std::optional<WindowPeer::MenuItemView> AppTest::MenuItem(int command) {
    return Main().Peer()->MenuItem(command);
}

void AppTest::SetUp() {
    MakeHome("kowabi_app");
}

void AppTest::TearDown() {
    RemoveHome();
    // RunProgram checked that the script was done as the program ended.
    ScriptEndedAsExpected(script, seen, m_failures, nullptr);
}

void AppTest::RunProgram(std::vector<std::string> args) {
    CommandLine line(std::move(args));
    theApp.SetUp(line.argc(), line.argv());
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(script.ScriptDone()) << "the program ended before its script did";
}

// Throws because a reference cannot say "no window"; the test then fails with this message.
const recording::WindowRecord& AppTest::MainWindow() const {
    const recording::WindowRecord* w = seen.Window(IDD_MAIN);
    if (w == nullptr) throw std::runtime_error("the main window was never made");
    return *w;
}

}  // namespace kowabi::testing
