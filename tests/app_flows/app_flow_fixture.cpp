/*
 * Runs the program on the backend that the test parameter names. SetUp makes the home folder, then
 * a stage, which keeps its backend installed for as long as it lives. A test fills the stage's
 * script before RunProgram plays it, and TearDown checks that script before dropping the stage
 * that owns it.
 */
#include "app_flow_fixture.h"

#include "platform/headless/headless_backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/scenario/qt_scenario_player.h"

namespace kowabi::testing {

namespace {
struct HeadlessStage : AppFlowTest::Stage {
    HeadlessStage() { SetBackend(&backend); }
    ~HeadlessStage() override { SetBackend(nullptr); }
    Scenario& Script() override { return backend; }
    headless::HeadlessBackend backend;
};

struct QtStage : AppFlowTest::Stage {
    QtStage() { SetBackend(&backend); }
    ~QtStage() override { SetBackend(nullptr); }
    Scenario& Script() override { return script; }
    qt::QtBackend backend;
    Scenario script;
    // Must stay below script: members are built in declaration order, and this one takes a
    // reference to it.
    qt::ScenarioPlayer player{script};
};
}  // namespace

std::string FlowBackendName(const ::testing::TestParamInfo<FlowBackend>& info) {
    return info.param == FlowBackend::Qt ? "Qt" : "Headless";
}

std::string AppFlowTest::Title() {
    CString title;
    Main().GetWindowText(title);
    return title.str();
}

std::string AppFlowTest::EditText() {
    CString text;
    Main().GetDlgItem(IDC_TEXT)->GetWindowText(text);
    return text.str();
}

std::optional<WindowPeer::MenuItemView> AppFlowTest::MenuItem(int command) {
    return Main().Peer()->MenuItem(command);
}

void AppFlowTest::SetUp() {
    MakeHome("kowabi_flows");
    if (GetParam() == FlowBackend::Qt) {
        m_stage = std::make_unique<QtStage>();
    } else {
        m_stage = std::make_unique<HeadlessStage>();
    }
}

void AppFlowTest::TearDown() {
    const Scenario& script = m_stage->Script();
    // EXPECT, not ASSERT: a failure here must not return before the stage and the home are cleaned
    // up.
    EXPECT_TRUE(script.ScriptDone()) << "the program ended before its script did";
    EXPECT_TRUE(script.Failures().empty()) << ::testing::PrintToString(script.Failures());
    m_stage.reset();
    RemoveHome();
}

Scenario& AppFlowTest::Script() {
    return m_stage->Script();
}

void AppFlowTest::RunProgram(std::vector<std::string> args) {
    CommandLine line(std::move(args));
    theApp.SetUp(line.argc(), line.argv());
    // FALSE is the normal result: the whole run happens inside InitInstance.
    EXPECT_EQ(theApp.InitInstance(), FALSE);
}

}  // namespace kowabi::testing
