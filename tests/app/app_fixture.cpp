#include "app_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/backend.h"
#include "tests/temp_folder.h"

namespace kowabi::testing {

void AppTest::SetUp() {
    dir = MakeTempFolder("kowabi_app");
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("TEMP", "/var/tmp/kowabi-quick", 1);
    SetBackend(&backend);
}

void AppTest::TearDown() {
    SetBackend(nullptr);
    RemoveTempFolder(dir);
    EXPECT_TRUE(backend.Failures().empty()) << ::testing::PrintToString(backend.Failures());
}

void AppTest::RunProgram(std::vector<std::string> args) {
    std::vector<std::string> argvStrings = {"/usr/bin/kowabi"};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argvStrings) argv.push_back(s.data());
    theApp.SetUp(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(theApp.InitInstance(), FALSE);
    EXPECT_TRUE(backend.ScriptDone()) << "the program ended before its script did";
}

const headless::WindowState& AppTest::MainWindow() const {
    const headless::WindowState* w = backend.Window(IDD_MAIN);
    if (w == nullptr) throw std::runtime_error("the main window was never made");
    return *w;
}

std::filesystem::path AppTest::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string AppTest::ReadProfile() const {
    std::ifstream in(dir / "config" / "kowabi.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void AppTest::WriteProfile(const std::string& text) const {
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config" / "kowabi.ini", std::ios::binary) << text;
}

}  // namespace kowabi::testing
