// Each test gets a fresh headless stage; whatever went wrong in its script fails the test.
#pragma once

#include <gtest/gtest.h>

#include "test_app.h"
#include "tests/stage/headless_stage.h"

namespace kowabi::testing {

// Fails, naming each one, when the script recorded failures or steps were never performed.
::testing::AssertionResult ScriptRanClean(const Scenario& script);

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { Trace().clear(); }
    void TearDown() override {
        TheApp().m_pMainWnd = nullptr;
        EXPECT_TRUE(ScriptRanClean(script));
        EXPECT_TRUE(seen.Misuses().empty()) << ::testing::PrintToString(seen.Misuses());
    }

    HeadlessStageParts parts;
    Scenario& script = parts.script;
    recording::RecordingBackend& seen = parts.seen;
    headless::HeadlessBackend& backend = parts.backend;
};

}  // namespace kowabi::testing
