/*
 * Turns each expected piece into a substring matcher and holds the script's failures against that
 * list, in order and in number, so an empty list demands that there were none.
 */
#include "script_end.h"

#include <gmock/gmock.h>

namespace kowabi::testing {

void ScriptEndedAsExpected(const Scenario& script, const recording::RecordingBackend& seen,
                           const std::vector<std::string>& pieces, const char* ended) {
    // Null skips only this check; the failures and misuses are still looked at.
    if (ended != nullptr) {
        EXPECT_TRUE(script.ScriptDone()) << "steps were left when " << ended << " ended";
    }
    std::vector<::testing::Matcher<const std::string&>> matchers;
    for (const std::string& piece : pieces) matchers.push_back(::testing::HasSubstr(piece));
    EXPECT_THAT(script.Failures(), ::testing::ElementsAreArray(matchers));
    EXPECT_TRUE(seen.Misuses().empty()) << ::testing::PrintToString(seen.Misuses());
}

}  // namespace kowabi::testing
