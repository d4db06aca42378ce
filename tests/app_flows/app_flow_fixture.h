// The whole program on either backend, driven by one scenario: the start-up and window
// flows are written once and run on the headless backend and on real Qt windows alike.
// Checks use the class library's view of the windows, which both backends keep.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/converter_app.h"
#include "app/main_dlg.h"
#include "platform/backend.h"
#include "platform/scenario.h"
#include "tests/program_home.h"

namespace kowabi::testing {

enum class FlowBackend { Headless, Qt };

class AppFlowTest : public ::testing::TestWithParam<FlowBackend>, protected ProgramHome {
  public:
    static CMainDlg& Main() { return *static_cast<CMainDlg*>(AfxGetMainWnd()); }
    // Read while the program runs (inside Then steps).
    static std::string Title();
    static std::string EditText();
    static std::optional<WindowPeer::MenuItemView> MenuItem(int command);

  protected:
    void SetUp() override;
    void TearDown() override;

    Scenario& Script();
    // Starts the program with these arguments (after the program name) and runs the script;
    // returns when the program has ended.
    void RunProgram(std::vector<std::string> args = {});

  public:
    // One backend with the player of its script.
    struct Stage {
        virtual ~Stage() = default;
        virtual Scenario& Script() = 0;
    };

  private:
    std::unique_ptr<Stage> m_stage;
};

std::string FlowBackendName(const ::testing::TestParamInfo<FlowBackend>& info);

}  // namespace kowabi::testing

#define KOWABI_FLOWS_ON_BOTH_BACKENDS(suite)                                             \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                            \
                             ::testing::Values(::kowabi::testing::FlowBackend::Headless, \
                                               ::kowabi::testing::FlowBackend::Qt),      \
                             ::kowabi::testing::FlowBackendName)
