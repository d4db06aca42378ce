#include "app_flow_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/headless/headless_backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/scenario/qt_scenario_player.h"
#include "tests/temp_folder.h"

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
    dir = MakeTempFolder("kowabi_flows");
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("TEMP", "/var/tmp/kowabi-quick", 1);
    if (GetParam() == FlowBackend::Qt) {
        m_stage = std::make_unique<QtStage>();
    } else {
        m_stage = std::make_unique<HeadlessStage>();
    }
}

void AppFlowTest::TearDown() {
    const Scenario& script = m_stage->Script();
    EXPECT_TRUE(script.ScriptDone()) << "the program ended before its script did";
    EXPECT_TRUE(script.Failures().empty()) << ::testing::PrintToString(script.Failures());
    m_stage.reset();
    RemoveTempFolder(dir);
}

Scenario& AppFlowTest::Script() {
    return m_stage->Script();
}

void AppFlowTest::RunProgram(std::vector<std::string> args) {
    std::vector<std::string> argvStrings = {"/usr/bin/kowabi"};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    theApp.SetUp(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(theApp.InitInstance(), FALSE);
}

std::filesystem::path AppFlowTest::WriteFile(const std::string& name,
                                             const std::string& bytes) const {
    const std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string AppFlowTest::ReadProfile() const {
    std::ifstream in(dir / "config" / "kowabi.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void AppFlowTest::WriteProfile(const std::string& text) const {
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config" / "kowabi.ini", std::ios::binary) << text;
}

}  // namespace kowabi::testing
