// A conformance row on one backend: the rows are written once against Scenario and the class
// library, and run on the stage of each backend alike (tests/stage/stage.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scenario.h"
#include "tests/stage/stage.h"

namespace kowabi::testing {

std::string BackendParamName(const ::testing::TestParamInfo<BackendKind>& info);

// A fresh stage each time; the script must run clean, except for the failures the row says it
// expects (each given by a piece of its text, in order).
class ConformanceTest : public ::testing::TestWithParam<BackendKind> {
  public:
    // The stage of the row that runs now.
    static Stage& CurrentStage();

  protected:
    void SetUp() override;
    void TearDown() override;

    Scenario& Script() { return m_stage->Script(); }
    void ExpectFailures(std::vector<std::string> pieces) { m_expected = std::move(pieces); }

  private:
    std::unique_ptr<Stage> m_stage;
    std::vector<std::string> m_expected;
};

}  // namespace kowabi::testing

// Each row runs on both backends.
#define KOWABI_BOTH_BACKENDS(suite)                                                      \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                            \
                             ::testing::Values(::kowabi::testing::BackendKind::Headless, \
                                               ::kowabi::testing::BackendKind::Qt),      \
                             ::kowabi::testing::BackendParamName)
