// Each test gets a fresh headless backend; whatever went wrong in its script fails the test.
#pragma once

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "test_app.h"

namespace kowabi::testing {

// Fails, naming each one, when the backend recorded failures or steps were never performed.
::testing::AssertionResult ScriptRanClean(const headless::HeadlessBackend& backend);

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Trace().clear();
        SetBackend(&backend);
    }
    void TearDown() override {
        TheApp().m_pMainWnd = nullptr;
        SetBackend(nullptr);
        EXPECT_TRUE(ScriptRanClean(backend));
    }

    headless::HeadlessBackend backend;
};

}  // namespace kowabi::testing
