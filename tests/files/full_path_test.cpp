/*
 * Checks that FullPath puts the current folder before a relative name and drops its "." steps,
 * while an absolute path comes back unchanged, "." included, and an empty one stays empty.
 */
#include "platform/files/full_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(FullPathTest, RelativeNamesBecomeWholePathsAndAbsoluteOnesStay) {
    // Read at run time, since the expected paths depend on where the test starts.
    const std::string here = std::filesystem::current_path().string();
    struct Row {
        const char* given;
        std::string expected;
    };
    const Row rows[] = {
        {"with space.txt", here + "/with space.txt"},
        {"./a/./b.txt", here + "/a/b.txt"},
        {"../up.txt", here + "/../up.txt"},  // ".." stays: a link would make it another file
        {"フォーム.txt", here + "/フォーム.txt"},
        {"/tmp/./x.txt", "/tmp/./x.txt"},
        {"", ""},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(static_cast<const char*>(FullPath(row.given)), row.expected.c_str())
            << row.given;
    }
}

}  // namespace
