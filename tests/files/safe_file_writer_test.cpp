#include "platform/files/safe_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace kowabi {
namespace {

namespace fs = std::filesystem;

// The superuser passes every permission check; while one of these lives, this thread does not,
// so that a read-only folder is read-only for the test too.
class WithoutPermissionOverride {
  public:
    WithoutPermissionOverride() {
        if (geteuid() != 0) return;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct dropped[2];
        std::memcpy(dropped, saved_, sizeof dropped);
        dropped[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        dropped_ = syscall(SYS_capset, &header_, dropped) == 0;
        failed_ = !dropped_;
    }
    ~WithoutPermissionOverride() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    bool Failed() const { return failed_; }

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool dropped_ = false;
    bool failed_ = false;
};

class SafeFileWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = kowabi::testing::MakeTempFolder("safe_writer");
        path_ = (dir_ / "out.txt").string();
    }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir_); }

    void Put(const std::string& text, mode_t mode = 0644) const {
        std::ofstream(path_, std::ios::binary) << text;
        ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }
    static struct stat Stat(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
        return st;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(SafeFileWriterTest, ReplacesTheTargetOnlyAtCommitAndKeepsItsMode) {
    Put("old contents\n", 0640);
    const ino_t oldInode = Stat(path_).st_ino;

    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(path_));
    EXPECT_FALSE(writer.InPlace());
    ASSERT_TRUE(writer.Write("new"));
    ASSERT_TRUE(writer.Write(" text"));
    // Until Commit the target is the old file, and the new one has no name: a writer killed
    // now leaves nothing behind.
    EXPECT_EQ(Contents(path_), "old contents\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});

    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(Contents(path_), "new text");
    EXPECT_EQ(Stat(path_).st_mode & 07777, 0640u);
    EXPECT_NE(Stat(path_).st_ino, oldInode);  // renamed over, not rewritten
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(SafeFileWriterTest, ANewFileGetsTheModeTheUmaskLeaves) {
    const mode_t oldMask = umask(027);
    SafeFileWriter writer;
    const bool ok = writer.Open(path_) && writer.Write("x") && writer.Commit();
    umask(oldMask);
    ASSERT_TRUE(ok) << writer.Error();
    EXPECT_EQ(Stat(path_).st_mode & 07777, 0640u);
    EXPECT_EQ(Contents(path_), "x");
}

TEST_F(SafeFileWriterTest, AFailureLeavesTheOldFileUntouchedAndNoNewFile) {
    struct Case {
        const char* name;
        SafeFileWriter::Faults faults;
        int error;
    };
    const Case cases[] = {
        {"the first write fails", {.failAfter = 0, .writeError = ENOSPC}, ENOSPC},
        {"a write fails after 7 bytes", {.failAfter = 7, .writeError = EIO}, EIO},
        {"fsync fails", {.syncError = EIO}, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("old contents\n", 0600);
        SafeFileWriter writer({.faults = c.faults});
        ASSERT_TRUE(writer.Open(path_));
        // 16 bytes, written in two blocks: the second must not go through after the failure.
        const bool wrote = writer.Write("0123456789") && writer.Write("abcdef");
        EXPECT_FALSE(writer.Commit());
        EXPECT_EQ(wrote, c.faults.failAfter == SIZE_MAX);
        EXPECT_EQ(writer.ErrorNumber(), c.error);
        EXPECT_EQ(writer.Error(), std::strerror(c.error));
        EXPECT_EQ(Contents(path_), "old contents\n");
        EXPECT_EQ(Stat(path_).st_mode & 07777, 0600u);
        EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
    }
}

TEST_F(SafeFileWriterTest, ShortWritesAndInterruptionsStillWriteEveryByte) {
    SafeFileWriter writer({.faults = {.maxPerWrite = 3, .interruptions = 2}});
    ASSERT_TRUE(writer.Open(path_));
    ASSERT_TRUE(writer.Write("0123456789abcdefghij"));
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(Contents(path_), "0123456789abcdefghij");
}

TEST_F(SafeFileWriterTest, AbortRemovesTheNewFileAndKeepsTheOld) {
    Put("old\n");
    {
        SafeFileWriter writer;
        ASSERT_TRUE(writer.Open(path_));
        ASSERT_TRUE(writer.Write("half"));
    }  // destroyed uncommitted
    EXPECT_EQ(Contents(path_), "old\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(SafeFileWriterTest, TargetsThatCannotBeWritten) {
    SafeFileWriter writer;
    EXPECT_FALSE(writer.Open((dir_ / "missing" / "out.txt").string()));
    EXPECT_EQ(writer.ErrorNumber(), ENOENT);
    EXPECT_EQ(writer.Error(), "No such file or directory");

    EXPECT_FALSE(writer.Open(dir_.string()));
    EXPECT_EQ(writer.ErrorNumber(), EISDIR);

    Put("a file, not a folder\n");
    EXPECT_FALSE(writer.Open(path_ + "/below-a-file"));
    EXPECT_EQ(writer.ErrorNumber(), ENOTDIR);
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(SafeFileWriterTest, AReadOnlyFolderIsWrittenInPlaceWhenTheTargetIsWritable) {
    Put("old contents, longer than the new\n", 0604);
    const ino_t inode = Stat(path_).st_ino;
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    WithoutPermissionOverride asUser;
    if (asUser.Failed()) GTEST_SKIP() << "cannot drop the permission override";

    // Only where the caller allows it: the profile's writer fails and keeps the file.
    EXPECT_EQ(WriteFileSafely(path_, "new\n").outcome, WriteOutcome::kTargetKept);
    EXPECT_EQ(Contents(path_), "old contents, longer than the new\n");

    SafeFileWriter writer({.allowInPlace = true});
    ASSERT_TRUE(writer.Open(path_)) << writer.Error();
    EXPECT_TRUE(writer.InPlace());
    ASSERT_TRUE(writer.Write("new\n"));
    ASSERT_TRUE(writer.Commit()) << writer.Error();
    EXPECT_EQ(Contents(path_), "new\n");  // cut to the new length
    EXPECT_EQ(Stat(path_).st_ino, inode);
    EXPECT_EQ(Stat(path_).st_mode & 07777, 0604u);

    // Without a target there is nothing to write in place.
    EXPECT_FALSE(writer.Open((dir_ / "other.txt").string()));
    EXPECT_EQ(writer.ErrorNumber(), EACCES);
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(SafeFileWriterTest, WritesThroughALinkAndKeepsTheLink) {
    Put("old\n");
    const std::string link = (dir_ / "link.txt").string();
    ASSERT_EQ(symlink("out.txt", link.c_str()), 0);
    SafeFileWriter writer;
    ASSERT_TRUE(writer.Open(link) && writer.Write("new\n") && writer.Commit()) << writer.Error();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(path_), "new\n");
}

TEST_F(SafeFileWriterTest, DevicesAndPipesAreWrittenAsStreamsWhereAllowed) {
    // A document's options (in place allowed) still refuse a device: it would swallow the text
    // with success reported, or a disk would be overwritten.
    EXPECT_EQ(WriteFileSafely("/dev/null", "x").error, EINVAL);
    EXPECT_EQ(WriteFileSafely("/dev/null", "x", {.allowInPlace = true}).error, EINVAL);
    SafeFileWriter writer({.allowStreams = true});
    ASSERT_TRUE(writer.Open("/dev/null"));
    EXPECT_TRUE(writer.InPlace());
    EXPECT_TRUE(writer.Write("gone") && writer.Commit()) << writer.Error();

    // A full device is a write error, not a silent loss.
    ASSERT_TRUE(writer.Open("/dev/full"));
    EXPECT_FALSE(writer.Write("lost"));
    EXPECT_FALSE(writer.Commit());
    EXPECT_EQ(writer.ErrorNumber(), ENOSPC);

    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(writer.Open(fifo) && writer.Write("through a pipe") && writer.Commit());
    char got[32] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 14);
    EXPECT_STREQ(got, "through a pipe");
    close(reader);
}

// In place, a failure anywhere puts the old text back, and only a failure of that too leaves a
// target that may be damaged. The hard link makes the writer go in place.
TEST_F(SafeFileWriterTest, AFailedInPlaceWriteGetsTheOldTextBack) {
    struct Case {
        const char* name;
        WriteFaults faults;
        std::string text;  // what is written
        WriteOutcome outcome;
        int error;
    };
    const std::string longer(5000, 'n');
    const Case cases[] = {
        {"a write fails midway",
         {.failAfter = 4096, .writeError = ENOSPC},
         longer,
         WriteOutcome::kTargetKept,
         ENOSPC},
        {"cutting to length fails",
         {.truncateError = EIO},
         "short",
         WriteOutcome::kTargetKept,
         EIO},
        {"fsync fails", {.syncError = EIO}, longer, WriteOutcome::kTargetKept, EIO},
        {"the write and its undoing fail",
         {.failAfter = 10, .restoreFails = true},
         longer,
         WriteOutcome::kTargetMayBeDamaged,
         ENOSPC},
        {"the first write fails, so nothing was touched",
         {.failAfter = 0, .restoreFails = true},
         longer,
         WriteOutcome::kTargetKept,
         ENOSPC},
    };
    const std::string link = (dir_ / "other.txt").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unlink(link.c_str());
        Put("old contents that are longer than short\n", 0640);
        ASSERT_EQ(::link(path_.c_str(), link.c_str()), 0);
        const WriteResult r =
            WriteFileSafely(path_, c.text, {.allowInPlace = true, .faults = c.faults});
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(Stat(path_).st_nlink, 2u);
        if (c.outcome == WriteOutcome::kTargetKept) {
            EXPECT_EQ(Contents(path_), "old contents that are longer than short\n");
            EXPECT_EQ(Entries().size(), 2u) << "the copy of the old text is gone";
        } else {
            // The old text is on disk beside it, under a name the message gives.
            EXPECT_EQ(Contents(r.recoveryPath), "old contents that are longer than short\n");
            unlink(r.recoveryPath.c_str());
        }
    }
    // Dropped by the caller after a write: the old text is back too.
    SafeFileWriter writer({.allowInPlace = true});
    ASSERT_TRUE(writer.Open(path_) && writer.InPlace() && writer.Write("half"));
    writer.Abort();
    EXPECT_EQ(Contents(path_), "old contents that are longer than short\n");
    EXPECT_EQ(writer.Result().outcome, WriteOutcome::kTargetKept);
}

// A target with several names cannot be replaced without splitting them: in place where the
// caller allows it, else refused.
TEST_F(SafeFileWriterTest, HardLinksAreKeptOrTheWriteRefused) {
    Put("old\n");
    const std::string link = (dir_ / "other.txt").string();
    ASSERT_EQ(::link(path_.c_str(), link.c_str()), 0);
    const WriteResult refused = WriteFileSafely(path_, "new\n");
    EXPECT_EQ(refused.outcome, WriteOutcome::kTargetKept);
    EXPECT_EQ(refused.error, EMLINK);
    EXPECT_EQ(Contents(link), "old\n");

    EXPECT_TRUE(WriteFileSafely(path_, "new\n", {.allowInPlace = true}).Ok());
    EXPECT_EQ(Contents(link), "new\n");
    EXPECT_EQ(Stat(path_).st_nlink, 2u);
}

TEST_F(SafeFileWriterTest, ANameOfTheLongestKindStillGetsItsNewFileBeside) {
    path_ = (dir_ / std::string(255, 'n')).string();
    Put("old\n");
    const WriteResult r = WriteFileSafely(path_, "new\n");
    EXPECT_TRUE(r.Ok()) << r.ErrorText();
    EXPECT_EQ(Contents(path_), "new\n");
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(SafeFileWriterTest, ADanglingLinkCreatesTheFileItPointsTo) {
    const std::string link = (dir_ / "link.txt").string();
    ASSERT_EQ(symlink("made.txt", link.c_str()), 0);
    ASSERT_TRUE(WriteFileSafely(link, "new\n").Ok());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents((dir_ / "made.txt").string()), "new\n");
}

// As open(2) refuses: a file the user may not write, whatever the folder allows.
TEST_F(SafeFileWriterTest, AFileTheUserMayNotWriteIsRefused) {
    Put("old\n", 0444);
    WithoutPermissionOverride asUser;
    if (asUser.Failed()) GTEST_SKIP() << "cannot drop the permission override";
    for (bool inPlace : {false, true}) {
        const WriteResult r = WriteFileSafely(path_, "new\n", {.allowInPlace = inPlace});
        EXPECT_EQ(r.error, EACCES);
        EXPECT_EQ(r.outcome, WriteOutcome::kTargetKept);
    }
    EXPECT_EQ(Contents(path_), "old\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
}

// The kernel's protected-symlink rule: in a sticky, world-writable folder a link is followed
// only when it belongs to the follower or to the folder's owner.
TEST_F(SafeFileWriterTest, ALinkPlantedInASharedFolderByAnotherUserIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can plant another user's link";
    Put("root's\n");
    const fs::path shared = dir_ / "shared";
    ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string link = (shared / "link.txt").string();
    ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
    EXPECT_TRUE(WriteFileSafely(link, "mine\n").Ok());  // root's own link is followed

    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
    const WriteResult r = WriteFileSafely(link, "planted\n", {.allowInPlace = true});
    EXPECT_EQ(r.error, EACCES);
    EXPECT_EQ(Contents(path_), "mine\n");
    ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);  // now the folder's owner's link
    EXPECT_TRUE(WriteFileSafely(link, "folder owner's\n").Ok());
}

// The rule holds for every link along the path, not only the last part: nobody's link to a
// folder in a sticky share is not followed either. A NUL byte anywhere names no file.
TEST_F(SafeFileWriterTest, APlantedFolderLinkAlongThePathOrANulByteIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can plant another user's link";
    Put("root's\n");
    const fs::path shared = dir_ / "shared";
    ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const fs::path link = shared / "dir";
    ASSERT_EQ(symlink(dir_.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
    const WriteResult r = WriteFileSafely((link / "out.txt").string(), "planted\n");
    EXPECT_EQ(r.error, EACCES);
    EXPECT_EQ(Contents(path_), "root's\n");

    const WriteResult nul = WriteFileSafely(path_ + std::string(1, '\0') + "x", "new\n");
    EXPECT_EQ(nul.error, EINVAL);
    EXPECT_EQ(Contents(path_), "root's\n");
}

// In a sticky folder another user's file cannot be renamed over: written in place, under an
// exclusive lock that readers' shared locks wait for. Where the owner may change, a file in an
// open folder is replaced and becomes the writer's.
TEST_F(SafeFileWriterTest, ASharedFileIsReplacedWhereItMayBeAndElseWrittenUnderALock) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can act as another user";
    const WriteOptions shared{.allowInPlace = true, .ownerMayChange = true};
    for (const mode_t folderMode : {01777, 0777}) {
        SCOPED_TRACE(folderMode);
        ASSERT_EQ(chmod(dir_.c_str(), folderMode), 0);
        Put("root's\n", 0666);
        const ino_t inode = Stat(path_).st_ino;
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
            SafeFileWriter writer(shared);
            if (!writer.Open(path_) || !writer.Write("nobody's\n")) _exit(4);
            // A reader now finds the lock held, and gets it once the write is done.
            const int reader = open(path_.c_str(), O_RDONLY);
            struct flock lock {};
            lock.l_type = F_RDLCK;
            const bool locked = fcntl(reader, F_OFD_SETLK, &lock) != 0;
            if (!writer.Commit()) _exit(5);
            const bool freed = fcntl(reader, F_OFD_SETLK, &lock) == 0;
            _exit(writer.InPlace() ? 6 : !(locked || folderMode == 0777) ? 7 : freed ? 0 : 8);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(Contents(path_), "nobody's\n");
        const bool replaced = Stat(path_).st_ino != inode;
        EXPECT_EQ(replaced, folderMode == 0777);
        EXPECT_EQ(Stat(path_).st_uid, replaced ? 65534u : 0u);
        EXPECT_EQ(Entries().size(), 1u);  // no copy of the old text left
        unlink(path_.c_str());
    }
}

// The old text of an in-place write lies on disk under a known name until the write is synced;
// one that a killed write left is named and kept, and blocks the next write. (Where no copy can
// be made at all, the fault table's full disk shows the refusal.)
TEST_F(SafeFileWriterTest, AnInPlaceWriteKeepsItsOldTextOnDiskAndFindsALeftCopy) {
    Put("old text\n");
    const std::string link = (dir_ / "other.txt").string();
    ASSERT_EQ(::link(path_.c_str(), link.c_str()), 0);
    const std::string copy = path_ + ".kowabi-recovery";
    {
        SafeFileWriter writer({.allowInPlace = true});
        ASSERT_TRUE(writer.Open(path_) && writer.InPlace() && writer.Write("new"));
        EXPECT_EQ(Contents(copy), "old text\n");  // synced before the first byte went in
    }
    EXPECT_EQ(Contents(path_), "old text\n");
    EXPECT_FALSE(fs::exists(copy));

    std::ofstream(copy) << "left by a killed write\n";
    const WriteResult left = WriteFileSafely(path_, "new\n", {.allowInPlace = true});
    EXPECT_EQ(left.error, EEXIST);
    EXPECT_EQ(left.recoveryPath, copy);
    EXPECT_EQ(Contents(copy), "left by a killed write\n");
    EXPECT_EQ(Contents(path_), "old text\n");
    unlink(copy.c_str());

    // A folder that takes no copy: the copy goes to the user's cache folder when that is on the
    // same file system, and is gone once the write is synced.
    const fs::path cache = kowabi::testing::MakeTempFolder("safe_writer_cache");
    const std::string elsewhere =
        (cache / ("kowabi-recovery-" + std::to_string(Stat(path_).st_dev) + "-" +
                  std::to_string(Stat(path_).st_ino)))
            .string();
    const bool sameDisk = Stat(cache.string()).st_dev == Stat(path_).st_dev;
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    {
        WithoutPermissionOverride asUser;
        SafeFileWriter writer({.allowInPlace = true});
        if (sameDisk && !asUser.Failed()) {
            ASSERT_TRUE(writer.Open(path_) && writer.InPlace()) << writer.Error();
            EXPECT_EQ(Contents(elsewhere), "old text\n");
            EXPECT_TRUE(writer.Write("new\n") && writer.Commit()) << writer.Error();
            EXPECT_EQ(Contents(link), "new\n");
        }
    }
    unsetenv("XDG_CACHE_HOME");
    chmod(dir_.c_str(), 0755);
    EXPECT_FALSE(fs::exists(elsewhere));
    kowabi::testing::RemoveTempFolder(cache);
}

// Where the file system makes no unnamed files, the new file has a hidden name while it is
// written; SIGINT, SIGTERM and SIGHUP remove it before they end the program.
TEST_F(SafeFileWriterTest, ASignalRemovesTheNamedNewFileBeforeItEndsTheProgram) {
    Put("old\n");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            SafeFileWriter writer({.faults = {.noUnnamedFiles = true}});
            if (!writer.Open(path_) || !writer.Write("half")) _exit(3);
            (void)!write(ready[1], "x", 1);
            for (;;) pause();
        }
        close(ready[1]);
        char got = 0;
        ASSERT_EQ(read(ready[0], &got, 1), 1);
        close(ready[0]);
        EXPECT_EQ(Entries().size(), 2u) << "the new file has a name while it is written";
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});
        EXPECT_EQ(Contents(path_), "old\n");
    }
}

// A hidden new file that no writer holds any more (SIGKILL between its naming and the rename) is
// removed by the next write of the same name; one a live writer holds is left to it.
TEST_F(SafeFileWriterTest, TheNextWriteRemovesANewFileAKilledWriterLeft) {
    Put("old\n");
    std::ofstream(dir_ / ".out.txt.k3x9qa") << "left by a killed writer";
    std::ofstream(dir_ / ".out.txt.notours") << "someone else's";
    SafeFileWriter live({.faults = {.noUnnamedFiles = true}});
    ASSERT_TRUE(live.Open(path_) && live.Write("live"));
    EXPECT_EQ(Entries().size(), 3u) << "the killed writer's file is gone, the live one's named";

    ASSERT_TRUE(WriteFileSafely(path_, "second\n").Ok());
    EXPECT_EQ(Entries().size(), 3u) << "the live writer's file stays";
    ASSERT_TRUE(live.Commit()) << live.Error();
    EXPECT_EQ(Contents(path_), "live");
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_TRUE(fs::exists(dir_ / ".out.txt.notours"));
}

TEST_F(SafeFileWriterTest, ARefusedRenameIsTriedAgainOnlyWhenAsked) {
    Put("old\n");
    const WriteResult once = WriteFileSafely(path_, "new\n", {.faults = {.renameRefusals = 2}});
    EXPECT_EQ(once.error, EBUSY);
    EXPECT_EQ(once.outcome, WriteOutcome::kTargetKept);
    EXPECT_EQ(Contents(path_), "old\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"out.txt"});

    const WriteResult again = WriteFileSafely(
        path_, "new\n",
        {.renameRetries = 2, .renameRetryDelayMs = 1, .faults = {.renameRefusals = 2}});
    EXPECT_TRUE(again.Ok()) << again.ErrorText();
    EXPECT_EQ(Contents(path_), "new\n");
}

TEST_F(SafeFileWriterTest, DashIsStandardOutputWhichStaysOpen) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const int savedOut = dup(STDOUT_FILENO);
    dup2(pipeFds[1], STDOUT_FILENO);
    SafeFileWriter writer;
    const bool ok = writer.Open("-") && writer.Write("to stdout") && writer.Commit();
    const bool stillOpen = fcntl(STDOUT_FILENO, F_GETFD) != -1;
    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);
    close(pipeFds[1]);
    EXPECT_TRUE(ok) << writer.Error();
    EXPECT_TRUE(stillOpen);
    char got[32] = {};
    EXPECT_EQ(read(pipeFds[0], got, sizeof got), 9);
    EXPECT_STREQ(got, "to stdout");
    close(pipeFds[0]);
}

}  // namespace
}  // namespace kowabi
