// CFileDialog's request as the backend sees it, and the script's hold on the dialog. What the
// dialog takes or refuses is in the conformance suite, on both backends.
#include "platform/file_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless_fixture.h"

namespace kowabi::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

MATCHER_P2(IsFilter, description, patterns, "") {
    return arg.description == description && arg.patterns == patterns;
}

TEST(FileFilterTest, PairsEndAtTheDoubleBar) {
    EXPECT_THAT(ParseFileFilter("All File(*.*)|*.*||"),
                ElementsAre(IsFilter("All File(*.*)", "*.*")));
    EXPECT_THAT(ParseFileFilter("Text|*.txt;*.log|All|*.*||ignored|*"),
                ElementsAre(IsFilter("Text", "*.txt;*.log"), IsFilter("All", "*.*")));
    EXPECT_THAT(ParseFileFilter("Text|*.txt|Half"), ElementsAre(IsFilter("Text", "*.txt")));
    EXPECT_TRUE(ParseFileFilter("").empty());
}

using FileDialogScriptTest = HeadlessTest;

TEST_F(FileDialogScriptTest, RequestReachesTheBackendAsTheCallerWroteIt) {
    script.CancelFile(true);
    CFileDialog dlg(TRUE, nullptr, nullptr, 0x1804, "All File(*.*)|*.*||", nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.GetPathName(), "");
    ASSERT_EQ(seen.FileDialogs().size(), 1u);
    const FileDialogRequest& r = seen.FileDialogs()[0].request;
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.flags, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
    EXPECT_EQ(r.filter, "All File(*.*)|*.*||");
    EXPECT_EQ(r.initialName, "");
    EXPECT_FALSE(seen.FileDialogs()[0].owned);  // no parent and no main window

    // The defaults of the constructor: a save dialog asks before replacing.
    CFileDialog save(FALSE);
    EXPECT_EQ(save.Request().flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    EXPECT_FALSE(save.Request().open);
}

TEST(FileDialogFailureTest, DialogNobodyExpectedOrOfTheOtherKindIsReported) {
    HeadlessStageParts parts;
    Scenario& script = parts.script;
    CFileDialog open(TRUE, nullptr, nullptr, 0x1804, "All File(*.*)|*.*||");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    script.CancelFile(/*open=*/true);
    CFileDialog save(FALSE, nullptr, nullptr, 0x1804, "All File(*.*)|*.*||");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    SetBackend(nullptr);
    EXPECT_THAT(script.Failures(),
                ElementsAre(HasSubstr("unexpected open file dialog"),
                            HasSubstr("a save file dialog was shown where an open one")));
}

}  // namespace
}  // namespace kowabi::testing
