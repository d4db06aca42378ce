/*
 * Builds the backend a test runs on and checks its script afterwards. A stage installs its backend
 * when made and takes it out when destroyed, so only one may live at a time. SetUp makes the
 * stage, the test queues steps and runs dialogs, and TearDown compares the failures before
 * dropping it.
 */
#include "stage.h"

#include <gmock/gmock.h>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/scenario/qt_scenario_player.h"
#include "test_app.h"

namespace kowabi::testing {

namespace {
class HeadlessStage : public Stage {
  public:
    HeadlessStage() { SetBackend(&m_backend); }
    ~HeadlessStage() override { SetBackend(nullptr); }
    // The headless backend is itself the scenario, so it needs no separate player.
    Scenario& Script() override { return m_backend; }

  private:
    headless::HeadlessBackend m_backend;
};

class QtStage : public Stage {
  public:
    QtStage() { SetBackend(&m_backend); }
    ~QtStage() override { SetBackend(nullptr); }
    Scenario& Script() override { return m_script; }

  private:
    qt::QtBackend m_backend;
    Scenario m_script;
    // Declared after the script it refers to, so it is built later and destroyed sooner.
    qt::ScenarioPlayer m_player{m_script};
};
}  // namespace

std::unique_ptr<Stage> MakeStage(BackendKind kind) {
    if (kind == BackendKind::Qt) return std::make_unique<QtStage>();
    return std::make_unique<HeadlessStage>();
}

std::string BackendName(const ::testing::TestParamInfo<BackendKind>& info) {
    return info.param == BackendKind::Qt ? "Qt" : "Headless";
}

void ConformanceTest::SetUp() {
    Trace().clear();
    m_stage = MakeStage(GetParam());
}

void ConformanceTest::TearDown() {
    TheApp().m_pMainWnd = nullptr;
    const Scenario& script = m_stage->Script();
    EXPECT_TRUE(script.ScriptDone()) << "steps were left when the row ended";
    std::vector<::testing::Matcher<const std::string&>> matchers;
    for (const std::string& piece : m_expected) matchers.push_back(::testing::HasSubstr(piece));
    // Same count and order, each by substring; with nothing expected, no failure may remain.
    EXPECT_THAT(script.Failures(), ::testing::ElementsAreArray(matchers));
    m_stage.reset();
}

}  // namespace kowabi::testing
