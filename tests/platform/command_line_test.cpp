// The command line: the first argument that is not a flag names the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_app.h"

namespace kowabi::testing {
namespace {

// Records every parameter as ParseCommandLine hands it over.
class RecordingInfo : public CCommandLineInfo {
  public:
    // The base call has to stay: it stores the file name that the test later reads from
    // m_strFileName.
    void ParseParam(const char* param, BOOL isFlag, BOOL isLast) override {
        trace += std::string(isFlag ? "flag " : "file ") + param + (isLast ? " (last);" : ";");
        CCommandLineInfo::ParseParam(param, isFlag, isLast);
    }
    std::string trace;
};

struct LineCase {
    // The arguments without the program name, which the test puts in front.
    std::vector<std::string> args;
    const char* file;
    // The expected calls in order. A flag arrives without its dash, and the first "--" is
    // swallowed but makes all that follows a file: "-x", "--", "--" gives "flag x;file --
    // (last);".
    const char* trace;
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, FirstNonFlagIsTheFile) {
    std::vector<std::string> strings = {"/usr/bin/kowabi"};
    strings.insert(strings.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<char*> argv;
    // argv points into the strings themselves, so the vector must be complete before this loop and
    // outlive the parsing; adding a string later could move the characters.
    for (std::string& s : strings) argv.push_back(s.data());
    TheApp().SetUp(static_cast<int>(argv.size()), argv.data());

    RecordingInfo info;
    TheApp().ParseCommandLine(info);
    EXPECT_EQ(info.m_strFileName, GetParam().file);
    EXPECT_EQ(info.trace, GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        LineCase{{}, "", ""}, LineCase{{"form.txt"}, "form.txt", "file form.txt (last);"},
        LineCase{{"-x", "form.txt"}, "form.txt", "flag x;file form.txt (last);"},
        LineCase{{"/home/u/form.txt"}, "/home/u/form.txt", "file /home/u/form.txt (last);"},
        LineCase{{"a.txt", "b.txt"}, "a.txt", "file a.txt;file b.txt (last);"},
        LineCase{{"--", "-odd"}, "-odd", "file -odd (last);"},
        LineCase{{"-x", "--", "--"}, "--", "flag x;file -- (last);"}));

}  // namespace
}  // namespace kowabi::testing
