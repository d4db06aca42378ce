// kowabi --help, --version and a wrong option: answered on the terminal, with no window.
#include <gmock/gmock.h>

#include <filesystem>

#include "app/build_stamp.h"
#include "app_fixture.h"

namespace kowabi::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

struct Answer {
    int code = -1;
    std::string out;
    std::string err;
};

class CommandLineOptionsTest : public AppTest {
  protected:
    // Runs the program on `args` as the entry point does, before any window and after.
    Answer Run(std::vector<std::string> args, bool early = false) {
        CommandLine line(std::move(args));
        const int argc = line.argc();
        Answer answer;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        if (early) {
            answer.code = AfxWinAnswerWithoutWindows(argc, line.argv());
        } else {
            theApp.SetUp(argc, line.argv());
            EXPECT_EQ(theApp.InitInstance(), FALSE);
            answer.code = theApp.ExitInstance();
        }
        answer.out = ::testing::internal::GetCapturedStdout();
        answer.err = ::testing::internal::GetCapturedStderr();
        return answer;
    }
};

KOWABI_FLOW(CommandLineOptionsTest, HelpShowsTheUsageAndWhereTheSettingsAreWithoutAWindow) {
    for (const char* option : {"--help", "-h"}) {
        for (const bool early : {true, false}) {
            const Answer a = Run({option, "some-file"}, early);
            EXPECT_EQ(a.code, 0) << option;
            EXPECT_THAT(a.out, StartsWith("Usage: kowabi [FILE]\n       kowabi [--] FILE\n"));
            EXPECT_THAT(a.out, HasSubstr("\"--\""));
            EXPECT_THAT(a.out, HasSubstr("Settings: " + (dir / "config" / "kowabi.ini").string()));
            EXPECT_EQ(a.err, "");
        }
    }
    EXPECT_EQ(seen.Window(IDD_MAIN), nullptr);
    EXPECT_EQ(ProfileApartFromPlace(), "") << "nothing stored";
}

KOWABI_FLOW(CommandLineOptionsTest, VersionShowsTheVersionAndTheBuildStamp) {
    const Answer a = Run({"--version"});
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.out, "kowabi 1.0.0\n" + FormatBuildStamp().str() + "\n");
    EXPECT_THAT(
        FormatBuildStamp().str(),
        MatchesRegex("KOWABI [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_EQ(seen.Window(IDD_MAIN), nullptr);
}

// Before the window system (the entry point has taken Qt's own options off) and after.
KOWABI_FLOW(CommandLineOptionsTest, AWrongOptionIsNamedOnStandardErrorWithExitTwo) {
    for (const auto& [option, early] : {std::pair{"--bogus", true}, std::pair{"--bogus", false},
                                        std::pair{"-x", true}, std::pair{"-x", false}}) {
        const Answer a = Run({option, "file"}, early);
        EXPECT_EQ(a.code, 2);
        EXPECT_EQ(a.out, "");
        EXPECT_EQ(a.err, "kowabi: unknown option '" + std::string(option) +
                             "'\nTry 'kowabi --help' for more information.\n");
    }
    EXPECT_EQ(seen.Window(IDD_MAIN), nullptr);
}

KOWABI_FLOW(CommandLineOptionsTest, AfterTwoDashesAnOptionIsAFileName) {
    // The name is taken from the current folder, as any relative name on the command line.
    const std::string whole = (std::filesystem::current_path() / "--help").string();
    script.ExpectBox("ファイル [" + whole + "] が開けません.", IDOK);
    script.Command(IDOK);
    RunProgram({"--", "--help"});
    EXPECT_EQ(MainWindow().Title(), "Kowabi - --help");
    EXPECT_EQ(theApp.ExitInstance(), 0);
}

}  // namespace
}  // namespace kowabi::testing
