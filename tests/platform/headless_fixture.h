// Each test gets a fresh headless stage; whatever went wrong in its script fails the test.
#pragma once

#include <gtest/gtest.h>

#include "test_app.h"
#include "tests/stage/headless_stage.h"
#include "tests/stage/script_end.h"

namespace kowabi::testing {

// Fails, naming each one, when the script recorded failures or steps were never performed.
::testing::AssertionResult ScriptRanClean(const Scenario& script);

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { Trace().clear(); }
    void TearDown() override {
        TheApp().m_pMainWnd = nullptr;
        ScriptEndedAsExpected(script, seen, {}, "the test");
    }

    HeadlessStageParts parts;
    Scenario& script = parts.script;
    recording::RecordingBackend& seen = parts.seen;
    headless::HeadlessBackend& backend = parts.backend;
};

}  // namespace kowabi::testing
