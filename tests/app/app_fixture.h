// Runs the whole program on the headless backend: a fresh profile folder, a command line,
// a script of what the user does, and the state left behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/converter_app.h"
#include "app/main_dlg.h"
#include "platform/headless/headless_backend.h"
#include "tests/program_home.h"

namespace kowabi::testing {

class AppTest : public ::testing::Test, protected ProgramHome {
  public:
    // The main window while the program runs (inside Then steps).
    static CMainDlg& Main() { return *static_cast<CMainDlg*>(AfxGetMainWnd()); }

  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with these arguments (after the program name) and runs the script.
    void RunProgram(std::vector<std::string> args = {});

    const headless::WindowState& MainWindow() const;
    const headless::ControlState& Edit() const { return MainWindow().controls.at(IDC_TEXT); }

    headless::HeadlessBackend backend;
};

}  // namespace kowabi::testing
