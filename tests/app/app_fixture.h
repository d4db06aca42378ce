// Runs the whole program on one backend: a fresh profile folder, a command line, a script of
// what the user does, and the record of what the program showed. Each test runs on the
// headless backend and on real Qt windows (tests/stage/both_backends.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/converter_app.h"
#include "app/main_dlg.h"
#include "tests/program_home.h"
#include "tests/stage/both_backends.h"
#include "tests/stage/stage.h"

namespace kowabi::testing {

class AppTest : public ::testing::Test, protected ProgramHome {
  public:
    // The main window while the program runs (inside Then steps).
    static CMainDlg& Main() { return *static_cast<CMainDlg*>(AfxGetMainWnd()); }
    // Read while the program runs, through the class library's view, which both backends keep.
    static std::string Title();
    static std::string EditText();
    static std::optional<WindowPeer::MenuItemView> MenuItem(int command);

  protected:
    AppTest();
    void SetUp() override;
    void TearDown() override;

    BackendKind Kind() const { return m_stage->Kind(); }
    Scenario& Script() { return script; }
    // Starts the program with these arguments (after the program name) and runs the script;
    // returns when the program has ended.
    void RunProgram(std::vector<std::string> args = {});

    // The script must run clean, except for the failures given (each by a piece of its text,
    // in order): for a test whose point is a step the window refuses.
    void ExpectScriptFailures(std::vector<std::string> pieces) { m_failures = std::move(pieces); }

    const recording::WindowRecord& MainWindow() const;
    const recording::ControlRecord& Edit() const { return MainWindow().controls.at(IDC_TEXT); }

    std::unique_ptr<Stage> m_stage;
    Stage& stage;
    Scenario& script;
    const recording::RecordingBackend& seen;

  private:
    std::vector<std::string> m_failures;
};

// A fixture of the whole program whose tests run once per row of a table.
template <class Row>
class AppRowsTest : public AppTest, public WithRow<Row> {};

}  // namespace kowabi::testing

// In a test body: this test cannot run on `kind`, for the reason given.
#define KOWABI_NOT_ON(kind, why) \
    if (Kind() == ::kowabi::testing::BackendKind::kind) GTEST_SKIP() << (why)
