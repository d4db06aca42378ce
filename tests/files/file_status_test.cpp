// File status and text-mode reading on real files.
#include "platform/files/file_status.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/text_read_file.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The pieces of a file, each with the position after it.
using Pieces = std::vector<std::pair<std::string, std::int64_t>>;

// Each test gets a folder of its own, made before it and removed after it, so the files one test
// writes cannot reach another.
class RealFileTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = kowabi::testing::MakeTempFolder("platform_files"); }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir_); }

    // Binary mode keeps CR, LF and Ctrl-Z as given. The temporary stream closes at the end of its
    // statement, so the bytes are written out before the path is returned.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    static Pieces ReadAll(kowabi::TextReadFile& file) {
        Pieces pieces;
        // The loop ends at an empty optional, not at an empty piece. Tell is asked after each
        // piece, so it gives the offset where the next one starts.
        while (std::optional<std::string_view> piece = file.NextPiece())
            pieces.emplace_back(std::string(*piece), file.Tell());
        return pieces;
    }

    fs::path dir_;
};

TEST_F(RealFileTest, StatusGivesTheSizeOrFails) {
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(Write("ten.txt", "0123456789").c_str(), status));
    EXPECT_EQ(status.m_size, 10);
    ASSERT_TRUE(CFile::GetStatus(Write("empty.txt", "").c_str(), status));
    EXPECT_EQ(status.m_size, 0);

    // A missing file, an empty path and a null path are all reported as false.
    EXPECT_FALSE(CFile::GetStatus((dir_ / "missing.txt").c_str(), status));
    EXPECT_FALSE(CFile::GetStatus("", status));
    EXPECT_FALSE(CFile::GetStatus(nullptr, status));
}

// The first piece has 4 characters but ends at 5, since its CR LF became one LF. The second adds
// 10 bytes and ends at 15, where Ctrl-Z stops the reading before "after".
TEST_F(RealFileTest, TextModeTurnsCrLfIntoLfAndStopsAtCtrlZ) {
    // "one" CR LF "two" CR "three" LF ^Z "after": 6F 6E 65 0D 0A 74 77 6F 0D 74 68 72 65 65 0A
    // 1A 61 66 74 65 72
    const std::string path = Write("text.txt",
                                   "\x6F\x6E\x65\x0D\x0A\x74\x77\x6F\x0D\x74\x68\x72"
                                   "\x65\x65\x0A\x1A\x61\x66\x74\x65\x72");
    kowabi::TextReadFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // A lone CR stays; the positions count the file's bytes, CR LF as two.
    EXPECT_EQ(ReadAll(file), (Pieces{{"one\n", 5}, {"two\rthree\n", 15}}));
}

TEST_F(RealFileTest, LongLineComesInPiecesOfTheBufferLessOne) {
    const std::string path = Write("long.txt", std::string(1500, 'a') + "\r\n" + "b");
    kowabi::TextReadFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    // 1500 letters split into 1023 and 477; the CR LF then moves the position from 1500 to 1502,
    // though the piece gains one character.
    EXPECT_EQ(ReadAll(file), (Pieces{{std::string(1023, 'a'), 1023},
                                     {std::string(477, 'a') + "\n", 1502},
                                     {"b", 1503}}));
}

TEST_F(RealFileTest, FolderOrMissingFileCannotBeOpened) {
    kowabi::TextReadFile file;
    EXPECT_FALSE(file.Open(dir_.c_str()));
    // After a failed open, reading yields no piece.
    EXPECT_FALSE(file.NextPiece());
    EXPECT_FALSE(file.Open((dir_ / "missing.txt").c_str()));
}

}  // namespace
