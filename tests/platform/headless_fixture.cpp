/*
 * Builds one gtest result from a script: success needs both an empty failure list and a finished
 * script, and one failure message carries both findings.
 */
#include "headless_fixture.h"

namespace kowabi::testing {

::testing::AssertionResult ScriptRanClean(const Scenario& script) {
    if (script.Failures().empty() && script.ScriptDone()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (const std::string& failure : script.Failures()) result << failure << "\n";
    if (!script.ScriptDone()) result << "steps were left when the test ended\n";
    return result;
}

}  // namespace kowabi::testing
