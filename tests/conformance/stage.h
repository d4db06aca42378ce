// One backend to run the conformance rows on, with the player of its scenario. The rows are
// written once against Scenario and the class library, and run on every stage alike.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scenario.h"

namespace kowabi::testing {

enum class BackendKind { Headless, Qt };

class Stage {
  public:
    virtual ~Stage() = default;
    // The script the row adds its steps to; the stage's player performs it.
    virtual Scenario& Script() = 0;
};

// Installs the backend; removes it again when destroyed.
std::unique_ptr<Stage> MakeStage(BackendKind kind);

std::string BackendName(const ::testing::TestParamInfo<BackendKind>& info);

// A row on one backend: a fresh stage each time; the script must run clean, except for
// the failures the row says it expects (each given by a piece of its text, in order).
class ConformanceTest : public ::testing::TestWithParam<BackendKind> {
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
                             ::kowabi::testing::BackendName)
