// Opening files for a load: documents are regular files, and a read error is kept.
#include "platform/files/file_byte_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "platform/files/text_read_file.h"
#include "tests/temp_folder.h"

namespace kowabi {
namespace {

class FileByteSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = kowabi::testing::MakeTempFolder("byte_source"); }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir_); }

    std::filesystem::path dir_;
};

// A pipe without a writer would block the open, a device would never end: a document opens only
// from a regular file, and the refusal comes at once.
TEST_F(FileByteSourceTest, OnlyRegularFilesOpenAsDocuments) {
    const std::string fifo = (dir_ / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = (dir_ / "file.txt").string();
    std::ofstream(file) << "a=1\n";
    struct Case {
        std::string path;
        int error;  // 0: opens
    };
    for (const Case& c : {Case{fifo, EINVAL}, Case{"/dev/zero", EINVAL},
                          Case{dir_.string(), EISDIR}, Case{file, 0}}) {
        SCOPED_TRACE(c.path);
        FileByteSource source;
        EXPECT_EQ(source.Open(c.path), c.error == 0);
        EXPECT_EQ(source.Error(), c.error);
        TextReadFile text;
        EXPECT_EQ(text.Open(c.path.c_str()), c.error == 0);
    }
    // A batch tool may still read a device.
    FileByteSource any;
    ASSERT_TRUE(any.Open("/dev/zero", FileByteSource::Kinds::kAny));
    char buf[4] = {1, 1, 1, 1};
    EXPECT_EQ(any.Read(buf, sizeof buf), sizeof buf);
    EXPECT_EQ(buf[3], 0);
}

// /proc/self/mem opens as a regular file, and reading its offset 0 (never mapped) fails.
TEST_F(FileByteSourceTest, AReadErrorEndsTheInputAndIsKept) {
    TextReadFile text;
    ASSERT_TRUE(text.Open("/proc/self/mem"));
    EXPECT_EQ(text.NextPiece(), std::nullopt);
    EXPECT_EQ(text.Error(), EIO);

    const std::string file = (dir_ / "file.txt").string();
    std::ofstream(file) << "a=1\n";
    ASSERT_TRUE(text.Open(file.c_str()));
    EXPECT_EQ(text.NextPiece(), "a=1\n");
    EXPECT_EQ(text.NextPiece(), std::nullopt);
    EXPECT_EQ(text.Error(), 0);  // the end of the file is no error
}

}  // namespace
}  // namespace kowabi
