// The headless script reports every surprise, naming it; otherwise a test driven by a wrong
// script could pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Like HeadlessTest, but the test itself looks at what went wrong.
class ScriptFailureTest : public ::testing::Test {
  protected:
    std::string Report() const { return ScriptRanClean(script).message(); }

    HeadlessStageParts parts;
    Scenario& script = parts.script;
};

TEST_F(ScriptFailureTest, UnexpectedBoxIsReportedAndAnsweredAsDismissed) {
    EXPECT_EQ(AfxMessageBox("surprise"), IDOK);
    EXPECT_EQ(AfxMessageBox("a question", MB_YESNO), IDNO);  // it has no Cancel
    EXPECT_EQ(AfxMessageBox("or not", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_THAT(script.Failures(),
                ElementsAre(HasSubstr("unexpected message box was shown: \"surprise\""),
                            HasSubstr("unexpected message box was shown: \"a question\""),
                            HasSubstr("unexpected message box was shown: \"or not\"")));
    EXPECT_FALSE(ScriptRanClean(script));
}

TEST_F(ScriptFailureTest, ExpectedBoxNeverShownIsReported) {
    script.ExpectBox("never").Command(kQuit);
    TraceDialog dlg;
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_THAT(script.Failures(), ElementsAre(HasSubstr("never shown: \"never\"")));
    EXPECT_THAT(Report(), HasSubstr("\"never\""));
}

TEST_F(ScriptFailureTest, BoxLeftInTheScriptIsReported) {
    script.ExpectBox("still waiting");
    EXPECT_TRUE(script.Failures().empty());
    EXPECT_THAT(Report(), HasSubstr("steps were left"));
}

TEST_F(ScriptFailureTest, ScriptEndingWithADialogOpenIsReportedAndCancels) {
    TraceDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_THAT(script.Failures(), ElementsAre(HasSubstr("dialog 901 was still open")));
}

TEST_F(ScriptFailureTest, BoxOtherThanExpectedIsReportedWithBothTexts) {
    script.ExpectBox("expected text", IDNO, "formview", MB_YESNO);
    // Wrong text, caption and style: each named; an OK box cannot answer No.
    EXPECT_EQ(CWnd().MessageBox("shown text", "other", MB_OK), IDOK);
    EXPECT_THAT(script.Failures(),
                ElementsAre(HasSubstr("\"shown text\" shown where \"expected text\""),
                            HasSubstr("caption \"other\", not \"formview\""),
                            HasSubstr("style 0, not 4"), HasSubstr("offers no answer 7")));
}

TEST_F(ScriptFailureTest, MatchingBoxIsClean) {
    script.ExpectBox("", IDYES);  // empty: any text
    EXPECT_EQ(AfxMessageBox("whatever", MB_YESNO), IDYES);
    EXPECT_TRUE(ScriptRanClean(script));
}

}  // namespace
}  // namespace kowabi::testing
