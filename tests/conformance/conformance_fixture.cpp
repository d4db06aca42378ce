/*
 * Gives each row a fresh stage, with a static pointer through which free functions reach it;
 * TearDown checks the script's end against the expected failures before it clears the pointer and
 * destroys the stage.
 */
#include "conformance_fixture.h"

#include "test_app.h"
#include "tests/stage/script_end.h"

namespace kowabi::testing {

namespace {
Stage* current = nullptr;
}

std::string BackendParamName(const ::testing::TestParamInfo<BackendKind>& info) {
    return BackendName(info.param);
}

Stage& ConformanceTest::CurrentStage() {
    return *current;
}

void ConformanceTest::SetUp() {
    Trace().clear();
    m_stage = MakeStage(GetParam());
    current = m_stage.get();
}

void ConformanceTest::TearDown() {
    TheApp().m_pMainWnd = nullptr;
    ScriptEndedAsExpected(m_stage->Script(), m_stage->Seen(), m_expected, "the row");
    current = nullptr;
    m_stage.reset();
}

}  // namespace kowabi::testing
