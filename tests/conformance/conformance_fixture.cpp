#include "conformance_fixture.h"

#include <gmock/gmock.h>

#include "test_app.h"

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
    const Scenario& script = m_stage->Script();
    EXPECT_TRUE(script.ScriptDone()) << "steps were left when the row ended";
    std::vector<::testing::Matcher<const std::string&>> matchers;
    for (const std::string& piece : m_expected) matchers.push_back(::testing::HasSubstr(piece));
    EXPECT_THAT(script.Failures(), ::testing::ElementsAreArray(matchers));
    EXPECT_TRUE(m_stage->Seen().Misuses().empty())
        << ::testing::PrintToString(m_stage->Seen().Misuses());
    current = nullptr;
    m_stage.reset();
}

}  // namespace kowabi::testing
