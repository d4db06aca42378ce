// Resolving every link along a path as opening it would, with the rule for each link.
#include "platform/files/foreign_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/temp_folder.h"

namespace kowabi {
namespace {

namespace fs = std::filesystem;

class ResolveLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::canonical(kowabi::testing::MakeTempFolder("resolve_links"));
        fs::create_directories(dir_ / "real" / "sub");
        std::ofstream(dir_ / "real" / "sub" / "file.txt") << "x";
        fs::create_directory_symlink("real", dir_ / "up");        // relative, to a folder
        fs::create_symlink(dir_ / "up" / "sub", dir_ / "chain");  // absolute, through a link
        fs::create_symlink("loop2", dir_ / "loop1");
        fs::create_symlink("loop1", dir_ / "loop2");
        fs::create_symlink("nowhere.txt", dir_ / "dangling");
    }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir_); }

    int Resolve(const std::string& path, std::string& out) const {
        return ResolveLinks(path, LinkRule::kProtected, out);
    }
    fs::path dir_;
};

TEST_F(ResolveLinksTest, EveryLinkAlongThePathIsResolved) {
    struct Case {
        const char* path;  // under the test's folder
        const char* resolved;
    };
    const Case cases[] = {
        {"up/sub/file.txt", "real/sub/file.txt"},
        {"chain/file.txt", "real/sub/file.txt"},
        {"up/../real/./sub//file.txt", "real/sub/file.txt"},  // ".." after a link: its target's
        {"dangling", "nowhere.txt"},                          // a file yet to be made
        {"up/sub/new.txt", "real/sub/new.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string resolved;
        ASSERT_EQ(Resolve((dir_ / c.path).string(), resolved), 0);
        // Lexically only: a link left in the result would show here.
        EXPECT_EQ(fs::path(resolved).lexically_normal(), dir_ / c.resolved);
    }
}

TEST_F(ResolveLinksTest, RefusesWhatOpeningWouldRefuse) {
    std::string resolved;
    EXPECT_EQ(Resolve((dir_ / "loop1").string(), resolved), ELOOP);
    EXPECT_EQ(Resolve((dir_ / "missing" / "file.txt").string(), resolved), ENOENT);
    EXPECT_EQ(Resolve((dir_ / "real" / "sub" / "file.txt" / "x").string(), resolved), ENOTDIR);
    EXPECT_EQ(Resolve("", resolved), ENOENT);
}

TEST_F(ResolveLinksTest, RelativePathsStayRelativeAndDevicesAreLeftAsLinks) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    std::string resolved;
    EXPECT_EQ(Resolve("up/sub/file.txt", resolved), 0);
    EXPECT_EQ(resolved, "real/sub/file.txt");
    fs::current_path(before);
    if (fs::is_symlink("/dev/stdout")) {
        EXPECT_EQ(Resolve("/dev/stdout", resolved), 0);
        EXPECT_EQ(resolved, "/dev/stdout");
    }
}

// Only a link that belongs to neither the user nor root, anywhere along the path, is foreign.
TEST_F(ResolveLinksTest, AForeignLinkAnywhereAlongThePathIsFound) {
    EXPECT_FALSE(IsForeignSymlink((dir_ / "chain" / "file.txt").c_str()));
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can hand a link to another user";
    ASSERT_EQ(lchown((dir_ / "up").c_str(), 54321, 54321), 0);
    EXPECT_TRUE(IsForeignSymlink((dir_ / "up" / "sub" / "file.txt").c_str()));
    EXPECT_TRUE(IsForeignSymlink((dir_ / "chain" / "file.txt").c_str()));  // through it
    EXPECT_FALSE(IsForeignSymlink((dir_ / "real" / "sub" / "file.txt").c_str()));
    std::string resolved;  // the kernel's rule alone follows it: the folder is not shared
    EXPECT_EQ(Resolve((dir_ / "up" / "sub" / "file.txt").string(), resolved), 0);
}

}  // namespace
}  // namespace kowabi
