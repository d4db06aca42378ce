// A file cut into parts where each stride allows, the parts decoded side by side and the rest
// decoded after them, gives the bytes of the whole decoded piece by piece: wherever the strides
// fall, for every worker count, and when the file shrinks or the output fails on the way.
#include "tools/file_parts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "convert/decoded_blocks.h"
#include "convert/form_parts.h"
#include "convert/memory_source.h"
#include "convert/text_mode_reader.h"
#include "tests/decoding_reference.h"
#include "tests/temp_folder.h"

namespace kowabi::tools {
namespace {

using kowabi::testing::PieceText;

// What the decoding stream does after the parts: the rest of the file decoded as a whole.
std::string BlockPath(std::string_view raw) {
    MemorySource src(raw);
    TextModeReader reader(src);
    DecodedBlocks decoded(reader);
    std::string out;
    while (!decoded.Done()) {
        const std::size_t used = out.size();
        out.resize(used + DecodedBlocks::kMaxStep);
        out.resize(used + decoded.Step(out.data() + used));
    }
    return out;
}

// Decodes each part into its slot and gathers the parts as they are written; a part that holds
// kNoRoom runs out of memory.
class Gather : public PartWork {
  public:
    static constexpr std::string_view kNoRoom = "no=room";

    explicit Gather(const PartLayout& layout, int failingWrite = -1)
        : texts_(layout.Slots()), failingWrite_(failingWrite) {}
    void Work(std::size_t slot, std::span<char> raw, bool) override {
        if (beforeWork_) beforeWork_();
        if (std::string_view(raw.data(), raw.size()).find(kNoRoom) != std::string_view::npos) {
            throw std::bad_alloc();
        }
        std::string& text = texts_.at(slot);
        text.assign(MaxPartText(raw.size()), '\0');
        text.resize(DecodePart(raw, text.data()));
    }
    bool Write(std::size_t slot) override {
        if (writes_++ == failingWrite_) return false;
        written_ += texts_.at(slot);
        if (afterWrite_) afterWrite_();
        return true;
    }
    const std::string& Written() const { return written_; }
    int Writes() const { return writes_; }
    std::function<void()> beforeWork_;  // on the worker's thread
    std::function<void()> afterWrite_;

  private:
    std::vector<std::string> texts_;
    std::string written_;
    int writes_ = 0;
    int failingWrite_;
};

class FilePartsTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = kowabi::testing::MakeTempFolder("file_parts"); }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir_); }

    // The file's descriptor, the file holding raw.
    int Open(std::string_view raw) {
        path_ = dir_ / "form.txt";
        std::ofstream(path_, std::ios::binary).write(raw.data(), static_cast<long>(raw.size()));
        fd_ = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        return fd_;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    // The parts of a file holding raw, from `from`, worked on by `work`.
    void RunOn(std::string_view raw, PartWork& work, const PartLayout& layout,
               FileParts::Outcome& done, std::uint64_t from = 0) {
        const int fd = Open(raw);
        ASSERT_GE(fd, 0);
        done = FileParts::Run(fd, from, raw.size(), work, layout);
        Close();
    }

    // The parts, then the rest decoded as the stream decodes it, against the whole.
    void ExpectTheWhole(std::string_view raw, const PartLayout& layout, const std::string& what) {
        Gather gather(layout);
        FileParts::Outcome done;
        ASSERT_NO_FATAL_FAILURE(RunOn(raw, gather, layout, done));
        ASSERT_FALSE(done.failed);
        ASSERT_LE(done.end, raw.size());
        std::string joined = gather.Written();
        if (!done.inputEnded) joined += BlockPath(raw.substr(done.end));
        ASSERT_EQ(joined, PieceText(raw))
            << what << ", stride " << layout.stride << ", first reach " << layout.firstReach << ", "
            << layout.workers << " workers, parts end at " << done.end;
    }

    std::filesystem::path dir_;
    std::filesystem::path path_;
    int fd_ = -1;
};

// count lines of one field with a two-byte character and one with the line's number.
std::string NumberedLines(int count) {
    std::string raw;
    for (int i = 0; i < count; ++i) raw += "a=%82%A0&b=" + std::to_string(i) + "\n";
    return raw;
}

PartLayout Layout(std::size_t stride, std::size_t firstReach, std::size_t workers) {
    PartLayout layout;
    layout.stride = stride;
    layout.firstReach = firstReach;
    layout.workers = workers;
    return layout;
}

// Small strides put a cut at every kind of place: inside an escape, a two-byte character, a
// CR LF, next to a NUL or a Ctrl-Z; a reach of one byte makes each stride read on.
TEST_F(FilePartsTest, StridesAnywhere) {
    const std::vector<std::string> lines = kowabi::testing::CutProneForms();
    for (const std::string& line : lines) {
        std::string raw;
        for (int i = 0; i < 6; ++i) raw += line;
        for (std::size_t stride = 1; stride <= 40; ++stride) {
            for (std::size_t workers : {1, 3}) {
                ExpectTheWhole(raw, Layout(stride, 1, workers), line);
                ExpectTheWhole(raw, Layout(stride, stride, workers), line);
            }
        }
    }
}

// Random form data with NUL, Ctrl-Z, CR and LF planted anywhere.
TEST_F(FilePartsTest, RandomInputs) {
    const std::string alphabet = "a=&%82A0+\n\n\r\r%\x82\xA0\x1A";
    std::mt19937 random(20261221);
    for (int round = 0; round < 300; ++round) {
        std::string raw(200 + random() % 3000, 'a');
        for (char& c : raw) c = alphabet[random() % alphabet.size()];
        for (int k = random() % 4; k > 0; --k) raw[random() % raw.size()] = '\0';
        if (random() % 2) std::erase(raw, '\x1A');
        const std::size_t stride = 1 + random() % 300;
        ExpectTheWhole(raw, Layout(stride, 1 + random() % stride, 1 + random() % 8),
                       "round " + std::to_string(round));
    }
}

TEST_F(FilePartsTest, FixturesAndFuzzCorpus) {
    const auto inputs = kowabi::testing::FixtureInputs(KOWABI_SOURCE_DIR);
    ASSERT_GT(inputs.size(), 10u);
    for (const auto& [file, raw] : inputs) {
        for (std::size_t stride : {7, 100, 4096}) {
            ExpectTheWhole(raw, Layout(stride, stride / 4 + 1, 4), file);
        }
    }
}

// One line longer than a stride: the parts stop before it and the rest is decoded on.
TEST_F(FilePartsTest, ALineLongerThanAStrideEndsTheParts) {
    const std::string raw = std::string(50, 'a') + "\n" + "b=1\n" + std::string(500, 'c') +
                            "\nd=%82%A0\n" + std::string(100, 'e') + "\n";
    ExpectTheWhole(raw, Layout(64, 16, 3), "long line");
    Gather gather(Layout(64, 16, 3));
    FileParts::Outcome done;
    RunOn(raw, gather, Layout(64, 16, 3), done);
    EXPECT_LT(done.end, 60u);  // the second stride finds no place to start a part
}

TEST_F(FilePartsTest, ACtrlZEndsTheInputInItsPart) {
    std::string raw = NumberedLines(200);
    raw.insert(raw.size() / 2, "\x1A");
    const PartLayout layout = Layout(128, 32, 4);
    Gather gather(layout);
    FileParts::Outcome done;
    RunOn(raw, gather, layout, done);
    EXPECT_TRUE(done.inputEnded);
    EXPECT_EQ(gather.Written(), PieceText(raw));
}

TEST_F(FilePartsTest, AFailedWriteEndsTheRun) {
    const std::string raw = NumberedLines(400);
    const PartLayout layout = Layout(256, 64, 4);
    Gather gather(layout, 2);
    FileParts::Outcome done;
    RunOn(raw, gather, layout, done);
    EXPECT_TRUE(done.failed);
    EXPECT_EQ(gather.Writes(), 3);  // two written, the third failed, none after
}

// The file cut short while its parts are read: what was written is the whole decoding of the
// bytes before `end`, and the parts stop where reads came up short.
TEST_F(FilePartsTest, AFileThatShrinksStopsTheParts) {
    const std::string raw = NumberedLines(2000);
    const PartLayout layout = Layout(512, 64, 3);
    Gather gather(layout);
    gather.afterWrite_ = [&] {
        if (gather.Writes() == 2) {
            ASSERT_EQ(truncate(path_.c_str(), 4000), 0);
        }
    };
    FileParts::Outcome done;
    RunOn(raw, gather, layout, done);
    EXPECT_FALSE(done.failed);
    EXPECT_GT(done.end, 0u);
    EXPECT_LT(done.end, raw.size() - layout.stride);
    EXPECT_EQ(gather.Written(), PieceText(raw.substr(0, done.end)));
}

// The file changed between the reads of two neighbouring parts (one worker: the change comes
// after the first part was found and before the second is): with a line end gone, the second
// part is found to start past where the first ended, so the parts end between them and no
// byte is skipped.
TEST_F(FilePartsTest, AFileChangedBetweenTwoPartsReadsEndsThePartsBetweenThem) {
    const std::string raw = NumberedLines(400);
    const PartLayout layout = Layout(256, 64, 1);
    // The first line end past the second stride's start ends a piece, the next the first part.
    const std::size_t firstLf = raw.find('\n', layout.stride);
    const std::size_t firstEnd = raw.find('\n', firstLf + 1) + 1;
    Gather gather(layout);
    bool changed = false;
    gather.beforeWork_ = [&] {
        if (changed) return;
        changed = true;
        const int writer = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(pwrite(writer, "x", 1, static_cast<off_t>(firstLf)), 1);
        close(writer);
    };
    FileParts::Outcome done;
    RunOn(raw, gather, layout, done);
    EXPECT_FALSE(done.failed);
    EXPECT_EQ(done.end, firstEnd);
    EXPECT_EQ(gather.Written(), PieceText(raw.substr(0, firstEnd)));
}

// A worker that runs out of memory ends the parts before its part; the rest is the caller's.
TEST_F(FilePartsTest, AWorkerOutOfMemoryEndsThePartsBeforeItsPart) {
    std::string raw = NumberedLines(400);
    const std::size_t at = raw.size() / 2;
    raw.insert(raw.find('\n', at) + 1, std::string(Gather::kNoRoom) + "\n");
    const PartLayout layout = Layout(256, 64, 4);
    Gather gather(layout);
    FileParts::Outcome done;
    RunOn(raw, gather, layout, done);
    EXPECT_FALSE(done.failed);
    EXPECT_LE(done.end, raw.find(Gather::kNoRoom));
    EXPECT_GT(done.end, 0u);
    EXPECT_EQ(gather.Written() + BlockPath(std::string_view(raw).substr(done.end)), PieceText(raw));
}

// A stretch from the middle of a file, as standard input left part way gives it.
TEST_F(FilePartsTest, AStretchStartsWhereItIsGiven) {
    std::string raw;
    for (int i = 0; i < 300; ++i) raw += "n=%93%FA" + std::to_string(i) + "\n";
    const std::size_t from = raw.find('\n', 1000) + 1;
    const PartLayout layout = Layout(100, 20, 4);
    Gather gather(layout);
    FileParts::Outcome done;
    RunOn(raw, gather, layout, done, from);
    EXPECT_GT(done.end, from);
    EXPECT_EQ(gather.Written() + BlockPath(std::string_view(raw).substr(done.end)),
              PieceText(raw.substr(from)));
}

TEST(FileParts, TooShortAStretchIsLeftToTheCaller) {
    const PartLayout layout = Layout(100, 20, 4);
    EXPECT_FALSE(FileParts::Splits(0, 199, layout));
    EXPECT_TRUE(FileParts::Splits(0, 200, layout));
    EXPECT_FALSE(FileParts::Splits(300, 200, layout));
}

}  // namespace
}  // namespace kowabi::tools
