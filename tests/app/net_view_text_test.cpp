// What the overwrite question's view shows of a file: every line ended by CR LF, at most two
// line-end bytes taken off each, long lines whole.
#include "dialogs/net_view_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/temp_folder.h"

namespace {

struct ViewCase {
    const char* name;
    std::string file;
    std::string shown;
};

std::string Line(std::size_t n, char c) {
    return std::string(n, c);
}

const ViewCase kViewCases[] = {
    {"PlainFormComesBackAsSent", "一行目\r\nsecond\r\n", "一行目\r\nsecond\r\n"},
    {"LastLineWithoutEndGetsOne", "a\r\nb", "a\r\nb\r\n"},
    {"EmptyFileIsEmpty", "", ""},
    {"EmptyLineStaysEmpty", "a\r\n\r\nb\n", "a\r\n\r\nb\r\n"},
    {"CrCrLfLosesItsCr", "a\r\r\nb\r\n", "a\r\nb\r\n"},
    {"AtMostTwoLineEndBytesGo", "a\r\r\r\n", "a\r\r\n"},
    {"LoneCrEndsNoLine", "a\rb\n", "a\rb\r\n"},
    {"CtrlZEndsTheText",
     "a\r\nb\x1a"
     "c\r\n",
     "a\r\nb\r\n"},
    {"NulEndsItsPiece", std::string("ab\0cd\r\nef\r\n", 11), "ab\r\nef\r\n"},
    // A line longer than a piece stays whole: 2500 bytes, not 1023 + 1023 + 454.
    {"LongLineStaysWhole", Line(2500, 'x') + "\r\nnext\r\n", Line(2500, 'x') + "\r\nnext\r\n"},
    // Its LF comes as a piece of its own, and makes no empty line.
    {"LineOfExactlyOnePiece", Line(1023, 'y') + "\r\nz", Line(1023, 'y') + "\r\nz\r\n"},
    {"LongLastLineWithoutEnd", Line(2046, 'w'), Line(2046, 'w') + "\r\n"},
    // A CR at a piece's end is the line's own byte when more of the line follows.
    {"CrAtAPieceBoundaryInsideALine", Line(1022, 'v') + "\rmore\n", Line(1022, 'v') + "\rmore\r\n"},
};

class NetViewTextTest : public ::testing::TestWithParam<ViewCase> {
  protected:
    void SetUp() override { dir = kowabi::testing::MakeTempFolder("kowabi_view"); }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir); }
    std::filesystem::path dir;
};

TEST_P(NetViewTextTest, ShowsTheFileAsItsLines) {
    const auto path = dir / "clip.txt";
    std::ofstream(path, std::ios::binary) << GetParam().file;
    CString text = "left over";
    ASSERT_TRUE(ReadNetViewText(path.c_str(), text));
    EXPECT_EQ(text.str(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Files, NetViewTextTest, ::testing::ValuesIn(kViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetViewTextTest, MissingFileOrFolderCannotBeRead) {
    CString text;
    EXPECT_FALSE(ReadNetViewText((dir / "none.txt").c_str(), text));
    EXPECT_FALSE(ReadNetViewText(dir.c_str(), text));
}

}  // namespace
