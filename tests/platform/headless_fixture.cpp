#include "headless_fixture.h"

namespace kowabi::testing {

::testing::AssertionResult ScriptRanClean(const headless::HeadlessBackend& backend) {
    if (backend.Failures().empty() && backend.ScriptDone()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (const std::string& failure : backend.Failures()) result << failure << "\n";
    if (!backend.ScriptDone()) result << "steps were left when the test ended\n";
    return result;
}

}  // namespace kowabi::testing
