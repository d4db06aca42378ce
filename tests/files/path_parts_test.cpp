/*
 * Checks how a path string is split into folder and name, and how a link's target text is turned
 * into a path.
 */
#include "platform/files/path_parts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kowabi::FolderOf;
using kowabi::LinkTargetOf;
using kowabi::NameOf;

TEST(PathPartsTest, SplitsAtTheLastSlash) {
    struct Row {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Row rows[] = {
        {"form.txt", ".", "form.txt"},
        {"/form.txt", "/", "form.txt"},
        {"/home/u/form.txt", "/home/u", "form.txt"},
        {"a/b/", "a/b", ""},  // a folder: no name, which the writer refuses
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FolderOf(row.path), row.folder) << row.path;
        EXPECT_EQ(NameOf(row.path), row.name) << row.path;
    }
}

// An absolute target stands as it is. A relative one is joined to the link's folder with ".."
// kept, and a bare "link" counts as lying in ".".
TEST(PathPartsTest, ALinksRelativeTextIsReadFromTheLinksFolder) {
    EXPECT_EQ(LinkTargetOf("/home/u/link", "/etc/passwd"), "/etc/passwd");
    EXPECT_EQ(LinkTargetOf("/home/u/link", "../v/form.txt"), "/home/u/../v/form.txt");
    EXPECT_EQ(LinkTargetOf("link", "form.txt"), "./form.txt");
}

}  // namespace
