/*
 * Tests that pin down how an INI-style profile is read, changed line by line and replaced on disk.
 * Most of them put raw bytes at one path in a fresh folder, run ProfileFile on that path, and
 * compare the value it returns or the file's whole contents. Two tables drive the text rules for
 * reading and writing; single tests then cover the file system side, such as permission bits,
 * links, pipes, size and missing folders. The text is written and read in binary, so line ends
 * count in every comparison. The last test needs no folder: it sets environment variables and
 * checks the default path built from them.
 */
#include "platform/files/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace kowabi {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder holding at most the profile and whatever the test adds.
class ProfileFileTest : public ::testing::Test {
  protected:
    // Only the name of the profile is set here, not the file: a test that never calls Put starts
    // with an absent profile.
    void SetUp() override {
        dir_ = kowabi::testing::MakeTempFolder("profile_test");
        path_ = (dir_ / "kowabi.ini").string();
    }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir_); }

    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the test goes on. Opening it cuts an existing file to nothing first, so a second Put
    // leaves no rest of the longer text before it.
    void Put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
    // An absent file reads as an empty string here, just as an empty one does.
    std::string Contents() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Hidden names are listed too, so a leftover temporary file shows up. The order is whatever
    // the directory gives; the tests compare with a list of one name, where order cannot matter.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }

    // stat follows links, so this is the inode of the file at the end of them. If stat fails, the
    // test is marked failed but runs on with 0.
    static ino_t Inode(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0);
        return st.st_ino;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(ProfileFileTest, AbsentFileSectionOrKeyGivesTheDefault) {
    // The object may be made before its file exists; reads then give the default instead of
    // failing.
    ProfileFile absent(path_);
    EXPECT_EQ(absent.GetInt("Kowabi", "ReadOnly", 7), 7);
    EXPECT_EQ(absent.GetString("Kowabi", "NetworkFile", "none"), "none");

    Put("[Other]\nReadOnly=1\n[Kowabi]\nDefaultFolder=/tmp\n");
    ProfileFile p(path_);
    EXPECT_EQ(p.GetInt("Kowabi", "ReadOnly", -4), -4);             // only in another section
    EXPECT_EQ(p.GetString("Missing", "DefaultFolder", "d"), "d");  // no such section
    EXPECT_EQ(p.GetString("Kowabi", "DefaultFolder", "d"), "/tmp");
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest demands.
struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> expected;  // nullopt: the default comes back
};

// The first base brings the folder and its helpers, the second GetParam; TEST_P needs both in one
// class.
class ProfileReadTest : public ProfileFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, FindsTheValue) {
    const ReadCase& c = GetParam();
    Put(c.text);
    // No row expects the text "<default>" as a value, so a key that is present but empty, which
    // gives "", can be told from a key that was not found.
    EXPECT_EQ(ProfileFile(path_).GetString(c.section, c.key, "<default>"),
              c.expected.value_or("<default>"));
}

// Each row holds one reading rule. FirstOfDuplicateSections asks for v, which stands only in the
// second [K], and expects the default: the search ends with the first section of that name. In
// MixedLineEnds the CR LF after a=1 has to count as one line end, beside a lone CR and a lone LF.
// The 70000 bytes of LongValueWhole go past 64 KiB, so a line buffer of that size would show up as
// a cut value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    ::testing::Values(
        ReadCase{"NamesIgnoreCase", "[kOWABI]\nrEADoNLY=5\n", "Kowabi", "ReadOnly", "5"},
        ReadCase{"BlanksAroundNamesAndValue", "  [ Kowabi ]  \n\t ReadOnly \t=  5 \t\n", "Kowabi",
                 "ReadOnly", "5"},
        ReadCase{"CrLfLines", "[Kowabi]\r\nNetworkFile=/srv/clip.txt\r\n", "Kowabi", "NetworkFile",
                 "/srv/clip.txt"},
        // A lone CR ends a line too (old Mac editors), also mixed with the others in one file.
        ReadCase{"CrOnlyLines", "[Kowabi]\rReadOnly=1\rNetworkFile=/x\r", "Kowabi", "ReadOnly",
                 "1"},
        ReadCase{"MixedLineEnds", "[K]\ra=1\r\nv=2\nw=3\r", "K", "v", "2"},
        ReadCase{"SemicolonAndEqualsInsideValue", "[K]\nv = a;b = c # d\n", "K", "v",
                 "a;b = c # d"},
        ReadCase{"EmptyValue", "[K]\nv=\n", "K", "v", ""},
        ReadCase{"LastLineWithoutLineEnd", "[K]\nv=end", "K", "v", "end"},
        ReadCase{"FirstOfDuplicateKeys", "[K]\nv=first\nv=second\n", "K", "v", "first"},
        ReadCase{"FirstOfDuplicateSections", "[K]\na=1\n[K]\nv=2\n", "K", "v", std::nullopt},
        ReadCase{"CommentedOutKey", "[K]\n;v=1\n# v=2\n", "K", "v", std::nullopt},
        ReadCase{"KeyBeforeAnySection", "v=1\n[K]\n", "K", "v", std::nullopt},
        ReadCase{"LineWithoutEquals", "[K]\nv\n", "K", "v", std::nullopt},
        ReadCase{"SectionNameIsWholeName", "[Kowabi2]\nv=1\n", "Kowabi", "v", std::nullopt},
        ReadCase{"LongValueWhole", "[K]\nv=" + std::string(70000, 'x') + "\n", "K", "v",
                 std::string(70000, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// Reading stops at the first character that does not fit: "0x10" gives the 0 before the x, not 16,
// and "- 1" gives 0 because no digit follows the sign directly. 4294967297 is 2^32 + 1, so 1 is
// left after wrapping. The default stands in only when the value is empty, not when it is no
// number.
TEST_F(ProfileFileTest, GetIntReadsALeadingSignedDecimal) {
    struct Case {
        const char* value;
        int expected;
    };
    // Windows' rule: digits up to the first other character; none at all reads as 0. An empty
    // value reads as the default (99).
    const Case cases[] = {
        {"5", 5},         {"5x", 5},      {"x5", 0}, {"-3", -3}, {"+7", 7},
        {"0x10", 0},      {"  12  ", 12}, {"", 99},  {"- 1", 0}, {"2147483647", 2147483647},
        {"4294967297", 1}};  // wraps modulo 2^32
    for (const Case& c : cases) {
        Put(std::string("[Kowabi]\nReadOnly=") + c.value + "\n");
        EXPECT_EQ(ProfileFile(path_).GetInt("Kowabi", "ReadOnly", 99), c.expected)
            << "value \"" << c.value << "\"";
    }
}

// One write and the exact bytes expected after it. When absentFile is set, `before` is not used at
// all.
struct WriteCase {
    const char* name;
    std::string before;
    bool absentFile;  // no file at all, rather than the empty `before`
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

class ProfileWriteTest : public ProfileFileTest, public ::testing::WithParamInterface<WriteCase> {};

// The whole file is compared: every line but the one written must come out byte for byte.
TEST_P(ProfileWriteTest, ChangesOnlyTheKeysLine) {
    const WriteCase& c = GetParam();
    if (!c.absentFile) Put(c.before);
    ProfileFile p(path_);
    // A failed write ends the test here, since the comparisons below would only repeat the
    // failure.
    ASSERT_TRUE(p.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(Contents(), c.after);
    const std::string value = c.value;
    // The expected value loses its leading blanks: for " x" the first other character is at 1,
    // which leaves "x". For a value with nothing but blanks the search gives npos, and min turns
    // that into size(), because substr throws when it starts past the end. Trailing blanks are not
    // cut here, so a row with such a value would need more.
    EXPECT_EQ(p.GetString(c.section, c.key, "<default>"),
              value.substr(std::min(value.find_first_not_of(" \t"), value.size())));  // trimmed
    // Writing the same value twice must not grow the file, neither by a second copy of an added
    // key or section nor by more blanks after the equals sign.
    ASSERT_TRUE(p.WriteString(c.section, c.key, c.value));
    EXPECT_EQ(Contents(), c.after) << "written again";
}

// One file with the awkward things together: LF and CRLF lines, the same key in an earlier
// section, a section and key in other case, blanks around a value, a line that is no entry, and a
// last line without an end.
const std::string kMixedFile =
    "; Kowabi settings\n"
    "\n"
    "# written by hand\r\n"
    "[Other]\r\n"
    "ReadOnly = 9\r\n"
    "odd line, no equals sign\n"
    "\n"
    "[kowabi]\r\n"
    "  readonly  =  0   \r\n"
    "DefaultFolder=C:\\Temp\\ ; not a comment\r\n"
    "\r\n"
    "; network clipboard\r\n"
    "[Net]\n"
    "Host=a";

// The rows fix where new text goes. A key is added below the last key of its section, before the
// blank lines that follow, or right below the header if the section is empty. A new section gets a
// blank line before it, unless the file is empty or already ends in one. An unterminated last line
// stays so when a value above it is replaced, but gets a line end when text is added after it.
// Replacing a value keeps the blanks before it and drops those behind it: "  =  0   " becomes "  =
// 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"ReplacesValueKeepsSpellingAndLineEnd", kMixedFile, false, "Kowabi", "ReadOnly",
                  "1",
                  "; Kowabi settings\n"
                  "\n"
                  "# written by hand\r\n"
                  "[Other]\r\n"
                  "ReadOnly = 9\r\n"
                  "odd line, no equals sign\n"
                  "\n"
                  "[kowabi]\r\n"
                  "  readonly  =  1\r\n"
                  "DefaultFolder=C:\\Temp\\ ; not a comment\r\n"
                  "\r\n"
                  "; network clipboard\r\n"
                  "[Net]\n"
                  "Host=a"},
        WriteCase{"AddsKeyAfterSectionsLastKey", kMixedFile, false, "KOWABI", "NetworkFile",
                  "/srv/clip.txt",
                  "; Kowabi settings\n"
                  "\n"
                  "# written by hand\r\n"
                  "[Other]\r\n"
                  "ReadOnly = 9\r\n"
                  "odd line, no equals sign\n"
                  "\n"
                  "[kowabi]\r\n"
                  "  readonly  =  0   \r\n"
                  "DefaultFolder=C:\\Temp\\ ; not a comment\r\n"
                  "NetworkFile=/srv/clip.txt\r\n"  // the line end of its neighbour
                  "\r\n"
                  "; network clipboard\r\n"
                  "[Net]\n"
                  "Host=a"},
        WriteCase{"AppendsSectionAfterUnterminatedLastLine", kMixedFile, false, "New", "k", "v",
                  kMixedFile + "\n\n[New]\nk=v\n"},
        WriteCase{"AddsKeyToLastSectionWithoutLineEnd", "[K]\r\na=1", false, "K", "b", "2",
                  "[K]\r\na=1\r\nb=2\r\n"},
        WriteCase{"AddsKeyToEmptySection", "[K]\n\n[L]\n", false, "K", "b", "2",
                  "[K]\nb=2\n\n[L]\n"},
        WriteCase{"AppendsSectionAfterBlankLine", "[A]\r\nx=1\r\n\r\n", false, "K", "b", "2",
                  "[A]\r\nx=1\r\n\r\n[K]\r\nb=2\r\n"},
        WriteCase{"ReplacesFirstOfDuplicates", "[K]\nv=1\nv=2\n[K]\nv=3\n", false, "K", "v", "9",
                  "[K]\nv=9\nv=2\n[K]\nv=3\n"},
        WriteCase{"KeyBeforeAnySectionIsNotTheKey", "v=1\n", false, "K", "v", "2",
                  "v=1\n\n[K]\nv=2\n"},
        WriteCase{"EmptyValueLine", "[K]\nv =\nw=1\n", false, "K", "v", "x", "[K]\nv =x\nw=1\n"},
        // Blanks the value brings replace the line's, so writing it again changes nothing.
        WriteCase{"ValueWithBlanksOfItsOwn", "[K]\nv =  1\n", false, "K", "v", " x",
                  "[K]\nv = x\n"},
        // A CR-only file stays CR-only: every line keeps the end it had.
        WriteCase{"CrOnlyValueReplaced", "[K]\rv=1\rw=2", false, "K", "v", "9", "[K]\rv=9\rw=2"},
        WriteCase{"CrOnlyKeyAdded", "[Kowabi]\rReadOnly=1\r", false, "Kowabi", "NetworkFile", "/x",
                  "[Kowabi]\rReadOnly=1\rNetworkFile=/x\r"},
        WriteCase{"CrOnlySectionAppended", "[A]\rx=1\r", false, "K", "b", "2",
                  "[A]\rx=1\r\r[K]\rb=2\r"},
        WriteCase{"MixedEndsKeptLineByLine", "[K]\ra=1\r\nb=2\n", false, "K", "a", "7",
                  "[K]\ra=7\r\nb=2\n"},
        WriteCase{"CreatesAbsentFile", "", true, "Kowabi", "ReadOnly", "1",
                  "[Kowabi]\nReadOnly=1\n"},
        WriteCase{"FillsEmptyFile", "", false, "Kowabi", "ReadOnly", "0",
                  "[Kowabi]\nReadOnly=0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, AwkwardValuesRoundTrip) {
    const std::string values[] = {
        "C:\\Program Files\\",       // backslashes, one at the end
        "a;b;c",                     // semicolons are no comment inside a value
        "; starts like a comment",   //
        "#hash",                     //
        "x=y=z",                     //
        "[not a section]",           //
        "\x95\x5C\x8E\xA6",          // 表示 in Shift-JIS: 0x5C is a trail byte
        "\xE3\x83\x95\xE3\x82\xA9",  // フォ in UTF-8
        "",                          //
    };
    Put("; keep me\n[Kowabi]\nDefaultFolder=old\n");
    ProfileFile p(path_);
    // One object does all the writes, so each read must see the write just before it. Each value
    // replaces the one before on the same line, which the whole-file comparison proves; the empty
    // value at the end must come back as "", not as the default.
    for (const std::string& v : values) {
        ASSERT_TRUE(p.WriteString("Kowabi", "DefaultFolder", v));
        EXPECT_EQ(p.GetString("Kowabi", "DefaultFolder", "<default>"), v);
        EXPECT_EQ(Contents(), "; keep me\n[Kowabi]\nDefaultFolder=" + v + "\n");
    }
}

TEST_F(ProfileFileTest, IntsRoundTrip) {
    ProfileFile p(path_);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
    // minus sign is applied only after the literal has its type. The default of 42 is not in the
    // list, so it cannot pass for a value read back.
    for (int v : {0, 1, -1, 2147483647, -2147483647 - 1}) {
        ASSERT_TRUE(p.WriteInt("Kowabi", "ReadOnly", v));
        EXPECT_EQ(p.GetInt("Kowabi", "ReadOnly", 42), v);
    }
    // The first write created the file and the later ones reused its one line, so only the last
    // value is left.
    EXPECT_EQ(Contents(), "[Kowabi]\nReadOnly=-2147483648\n");
}

TEST_F(ProfileFileTest, RefusesWhatOneLineCannotHold) {
    const std::string before = "[Kowabi]\nReadOnly=0\n";
    Put(before);
    ProfileFile p(path_);
    EXPECT_FALSE(p.WriteString("Kowabi", "NetworkFile", "two\nlines"));
    EXPECT_FALSE(p.WriteString("Kowabi", "NetworkFile", "cr\ronly"));
    // The length is given because a plain literal would end at the NUL: 3 + 1 + 4 = 8 bytes.
    EXPECT_FALSE(p.WriteString("Kowabi", "NetworkFile", std::string("nul\0byte", 8)));
    // With an equals sign in the key, the line would read back as key "Net" with the value
    // "File=v".
    EXPECT_FALSE(p.WriteString("Kowabi", "Net=File", "v"));
    EXPECT_FALSE(p.WriteString("Kowabi", " ", "v"));
    // A key that starts with a semicolon would be a comment line when read again.
    EXPECT_FALSE(p.WriteString("Kowabi", ";x", "v"));
    EXPECT_FALSE(p.WriteString("Ko]wabi", "k", "v"));
    EXPECT_EQ(Contents(), before);
}

TEST_F(ProfileFileTest, WriteKeepsPermissionBitsAndLeavesNoTemporaryFile) {
    Put("[Kowabi]\nReadOnly=0\n");
    // A new file under the common umask 022 would get 0644, so 0640 shows whether the bits were
    // carried over to the replacement.
    fs::permissions(
        path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);  // 0640
    ASSERT_TRUE(ProfileFile(path_).WriteInt("Kowabi", "ReadOnly", 1));
    EXPECT_EQ(fs::status(path_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kowabi.ini"});
}

// A change is renamed into place, never written over the old bytes; a hard-linked profile cannot
// be replaced so without splitting it from its other name, so it is left whole and the write
// fails, and a value already there is no change at all.
TEST_F(ProfileFileTest, WriteReplacesTheFileAndLeavesAHardLinkedProfileWhole) {
    Put("[Kowabi]\nReadOnly=0\n");
    const ino_t inode = Inode(path_);
    ASSERT_TRUE(ProfileFile(path_).WriteInt("Kowabi", "ReadOnly", 1));
    EXPECT_EQ(Contents(), "[Kowabi]\nReadOnly=1\n");
    // The old and the new file exist side by side until the rename, so they cannot share an inode
    // number; a write into the old file would have kept it.
    EXPECT_NE(Inode(path_), inode);

    const fs::path otherName = dir_ / "other.ini";
    fs::create_hard_link(path_, otherName);
    // Success here must come without a replacement, as the link count checked below would
    // otherwise fall to 1.
    EXPECT_TRUE(ProfileFile(path_).WriteInt("Kowabi", "ReadOnly", 1));  // already so
    EXPECT_FALSE(ProfileFile(path_).WriteInt("Kowabi", "ReadOnly", 0));
    EXPECT_EQ(fs::hard_link_count(path_), 2u);
    EXPECT_EQ(Contents(), "[Kowabi]\nReadOnly=1\n");
}

// What the profile must never do to a file that is no profile: block, read without end, or
// replace it. Each reads as absent keys and refuses the write, leaving the file as it was.
TEST_F(ProfileFileTest, WhatIsNoRegularFileOfReasonableSizeIsNeitherReadNorWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a pipe nobody writes",
         [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        {"a file over 16 MiB",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << "[Kowabi]\nReadOnly=1\n";
             // Growing the file fills it with zero bytes, to one byte past 16 MiB. The start is
             // still a proper profile with ReadOnly=1, so only the size can explain the default of
             // 7 below.
             fs::resize_file(p, (16u << 20) + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes a link itself, not what it points to, and does nothing in the first round,
        // when no file is there yet.
        fs::remove(path_);
        c.make(path_);
        // symlink_status looks at the link, not at the device behind it, so a link replaced by a
        // regular file would be noticed.
        const auto before = fs::symlink_status(path_).type();
        ProfileFile profile(path_);
        // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so
        // merely getting past this line is part of the test.
        EXPECT_EQ(profile.GetInt("Kowabi", "ReadOnly", 7), 7);
        EXPECT_FALSE(profile.WriteInt("Kowabi", "ReadOnly", 1));
        EXPECT_EQ(fs::symlink_status(path_).type(), before);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kowabi.ini"});
    }
    // The loop leaves the file of its last case in place; its size shows that it was neither cut
    // nor rewritten.
    EXPECT_EQ(fs::file_size(path_), (16u << 20) + 1);
}

TEST_F(ProfileFileTest, AByteOrderMarkIsReadPastAndKept) {
    // The three mark bytes stand before the bracket, so the header is found only if they are
    // skipped. The escape \xBF ends at the bracket because that is no hex digit; a letter from A
    // to F there would be taken into it.
    Put("\xEF\xBB\xBF[Kowabi]\r\nReadOnly=1\r\n");
    ProfileFile profile(path_);
    EXPECT_EQ(profile.GetInt("Kowabi", "ReadOnly", 0), 1);
    ASSERT_TRUE(profile.WriteString("Kowabi", "NetworkFile", "/srv/x"));
    EXPECT_EQ(Contents(), "\xEF\xBB\xBF[Kowabi]\r\nReadOnly=1\r\nNetworkFile=/srv/x\r\n");
}

TEST_F(ProfileFileTest, NewFileGetsUmaskPermissions) {
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test. 0666 without the bits of 027 is 0640.
    mode_t old = umask(027);
    bool ok = ProfileFile(path_).WriteInt("Kowabi", "ReadOnly", 1);
    umask(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(fs::status(path_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileFileTest, WriteCreatesMissingFolders) {
    std::string nested = (dir_ / "config" / "sub" / "kowabi.ini").string();
    ASSERT_TRUE(ProfileFile(nested).WriteInt("Kowabi", "ReadOnly", 1));
    EXPECT_EQ(ProfileFile(nested).GetInt("Kowabi", "ReadOnly", 0), 1);
    EXPECT_TRUE(fs::is_directory(dir_ / "config" / "sub"));
}

TEST_F(ProfileFileTest, WriteThroughSymlinkUpdatesItsTarget) {
    Put("[Kowabi]\nReadOnly=0\n");
    fs::path link = dir_ / "link.ini";
    fs::create_symlink(path_, link);
    ASSERT_TRUE(ProfileFile(link.string()).WriteInt("Kowabi", "ReadOnly", 1));
    // A rename onto the link's own name would have turned it into a regular file and left the
    // target with its old value.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(), "[Kowabi]\nReadOnly=1\n");
}

TEST_F(ProfileFileTest, FailsWhenTheFolderIsAFile) {
    Put("not a folder");
    // The parent of this path is a regular file, so the folder can be neither used nor created,
    // and the file must not be removed to make room for it.
    EXPECT_FALSE(ProfileFile(path_ + "/kowabi.ini").WriteInt("Kowabi", "ReadOnly", 1));
    EXPECT_EQ(Contents(), "not a folder");
}

TEST_F(ProfileFileTest, FailsWhenTheProfileIsUnreadable) {
    fs::create_directory(path_);  // a folder where the profile should be
    EXPECT_FALSE(ProfileFile(path_).WriteInt("Kowabi", "ReadOnly", 1));
    EXPECT_EQ(ProfileFile(path_).GetInt("Kowabi", "ReadOnly", 3), 3);
    EXPECT_TRUE(fs::is_directory(path_));
}

// Root may write anywhere, so the write runs in a child that drops to an unprivileged user.
TEST_F(ProfileFileTest, UnwritableFolderFailsAndKeepsTheOldFile) {
    const std::string before = "; mine\n[Kowabi]\nReadOnly=0\n";
    Put(before);
    // The child's own file: only the folder stands in the way, as the in-place path once got
    // round by writing over the file.
    if (geteuid() == 0) {
        // Group and others may still read and enter the folder under the mode set below, so the
        // child reaches its file and lacks only the right to add or rename names there.
        ASSERT_EQ(chown(path_.c_str(), 65534, 65534), 0);
    }
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);  // 0555
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group. Status 2 is kept for this failure, so that the parent skips the test instead of
        // failing it.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        // The status is turned round: 0 means the write was refused, as it should be, and 1 that
        // it went through. _exit ends the child without running the exit handlers or flushing the
        // stream buffers it copied from the parent.
        _exit(ProfileFile(path_).WriteInt("Kowabi", "ReadOnly", 1) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write reported success";
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kowabi.ini"});
}

// Sets or unsets environment variables for one test and puts the old values back.
class ScopedEnv {
  public:
    // The old value is copied into a string because setenv may invalidate the pointer that getenv
    // gave. The name is kept only as a pointer, so it must outlive this object, as a literal does.
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() {
        // Going backwards matters when a name was set twice: the value saved first is the original
        // one, and it has to be put back last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            it->second ? setenv(it->first, it->second->c_str(), 1) : unsetenv(it->first);
        }
    }

  private:
    // nullopt means the variable was not set, which is not the same as set to an empty string.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(DefaultProfilePathTest, FollowsXdgConfigHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/conf", "/xdg/conf/kowabi.ini"},
        {nullptr, "/home/u/.config/kowabi.ini"},
        {"", "/home/u/.config/kowabi.ini"},
        {"relative/conf", "/home/u/.config/kowabi.ini"},  // relative values are ignored
    };
    for (const Case& c : cases) {
        // Made anew in each round, so the old environment is back before the next case starts.
        ScopedEnv env;
        env.Set("HOME", "/home/u");
        env.Set("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(DefaultProfilePath("kowabi"), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace kowabi
