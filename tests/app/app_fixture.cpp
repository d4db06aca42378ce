#include "app_fixture.h"

#include "platform/backend.h"

namespace kowabi::testing {

void AppTest::SetUp() {
    MakeHome("kowabi_app");
    SetBackend(&backend);
}

void AppTest::TearDown() {
    SetBackend(nullptr);
    RemoveHome();
    EXPECT_TRUE(backend.Failures().empty()) << ::testing::PrintToString(backend.Failures());
}

void AppTest::RunProgram(std::vector<std::string> args) {
    CommandLine line(std::move(args));
    theApp.SetUp(line.argc(), line.argv());
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(backend.ScriptDone()) << "the program ended before its script did";
}

const headless::WindowState& AppTest::MainWindow() const {
    const headless::WindowState* w = backend.Window(IDD_MAIN);
    if (w == nullptr) throw std::runtime_error("the main window was never made");
    return *w;
}

}  // namespace kowabi::testing
