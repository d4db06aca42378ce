// Help and About: the help text in the viewer and the about box with the build stamp, the
// same each time they are opened, and nothing of the main window changed.
#include <gmock/gmock.h>

#include "app/build_stamp.h"
#include "app_fixture.h"
#include "res/help_text.h"
#include "res/templates.h"

namespace kowabi::testing {
namespace {

KOWABI_FLOW(AppTest, HelpShowsTheHelpTextInTheViewerEachTime) {
    std::vector<std::string> shown;
    for (int i = 0; i < 2; ++i) {
        script.Command(ID_HELP_HELP);
        script.Then([&] {
            const recording::WindowRecord* viewer = seen.Window(IDD_TEXT_VIEW);
            ASSERT_NE(viewer, nullptr);
            shown.push_back(viewer->controls.at(IDC_TEXT).text);
            EXPECT_EQ(viewer->Title(), "Text View");
            EXPECT_EQ(viewer->controls.at(IDC_TEXT).selStart, 0);
            EXPECT_EQ(viewer->controls.at(IDC_TEXT).selEnd, 0);
        });
        script.Key(VK_ESCAPE);
    }
    script.Command(IDOK);
    RunProgram();
    EXPECT_THAT(shown, ::testing::ElementsAre(g_strHelpText.str(), g_strHelpText.str()));
    EXPECT_EQ(MainWindow().Title(), "Kowabi");
}

KOWABI_FLOW(AppTest, AboutShowsTheBuildStampOfTheStartInItsGreyedEdit) {
    std::vector<std::string> stamps;
    for (int i = 0; i < 2; ++i) {
        script.Command(ID_HELP_ABOUT);
        script.Then([&] {
            const recording::WindowRecord* about = seen.Window(IDD_ABOUTBOX);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->Title(), "About Kowabi for Linux");

            stamps.push_back(about->controls.at(IDC_BUILD_STAMP).text);
            // The focus is on OK, never on the stamp.
            EXPECT_EQ(seen.Focus().controlId, IDOK);
        });
        script.Key(VK_RETURN);
    }
    script.Command(IDOK);
    RunProgram();
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[0], g_strBuildStamp.str());
    EXPECT_EQ(stamps[1], stamps[0]);
    EXPECT_THAT(stamps[0],
                ::testing::MatchesRegex("KOWABI [A-Za-z0-9_]{3} [ 0-9][0-9] [0-9]{4} [0-9:]{8}"));
    EXPECT_EQ(seen.Window(IDD_ABOUTBOX)->result, IDOK);
}

// One version everywhere: the about box names the one `kowabi --version` prints.
TEST(AboutBox, NamesThisProgramAndItsVersion) {
    std::vector<std::string> texts;
    for (const ControlTemplate& c : res::kAboutDialog.controls)
        if (c.text != nullptr && *c.text != '\0') texts.emplace_back(c.text);
    EXPECT_THAT(texts, ::testing::Contains("Kowabi for Linux version " KOWABI_TEST_VERSION));
    EXPECT_STREQ(res::kAboutDialog.caption, "About Kowabi for Linux");
}

KOWABI_FLOW(AppTest, TheBuildStampTakesNoFocus) {
    script.Command(ID_HELP_ABOUT).FocusControl(IDC_BUILD_STAMP).Key(VK_ESCAPE).Command(IDOK);
    RunProgram();
    ExpectScriptFailures({"disabled"});  // the refusal is the point
}

}  // namespace
}  // namespace kowabi::testing
