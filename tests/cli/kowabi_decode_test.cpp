// kowabi-decode run as a user runs it: a child process with files, pipes and devices.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/main_dlg.h"
#include "convert/charset_detect.h"
#include "convert/utf8_converter.h"
#include "tests/decoding_reference.h"
#include "tests/stage/headless_stage.h"
#include "tests/temp_folder.h"

extern char** environ;

#ifndef __has_feature
#define __has_feature(x) 0  // GCC tells of sanitizers by macros alone
#endif

namespace kowabi {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The text the window's own decoding load (CMainDlg::LoadDecoded) makes of a file of less
// than its length limit.
std::string WindowText(const std::string& path) {
    kowabi::testing::HeadlessStageParts stage;
    std::string text;
    {
        CMainDlg window;
        window.m_strFilePath = path.c_str();
        window.LoadDecoded();
        text = window.m_strText.str();
    }
    EXPECT_TRUE(stage.script.Failures().empty())
        << ::testing::PrintToString(stage.script.Failures());
    return text;
}

struct Result {
    int status = -1;
    std::string out;
    std::string err;
    long peakKiB = 0;  // the child's peak resident memory
};

class KowabiDecodeTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = kowabi::testing::MakeTempFolder("kowabi_decode"); }
    void TearDown() override { kowabi::testing::RemoveTempFolder(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Put(const std::string& name, const std::string& bytes) const {
        WriteAll(Path(name), bytes);
        return Path(name);
    }

    // Runs the tool with stdin from a file; stdout goes to a file opened with outFlags (or
    // to outPath as it is, a device for instance) and is read back.
    Result Run(const std::vector<std::string>& args, const std::string& inPath = "/dev/null",
               std::string outPath = "", int outFlags = O_WRONLY | O_CREAT | O_TRUNC) const {
        return RunWith(
            args,
            [&](posix_spawn_file_actions_t& actions) {
                posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
            },
            std::move(outPath), outFlags);
    }

    // Runs the tool with stdin an open file, from where its offset stands.
    Result RunWithInput(const std::vector<std::string>& args, int fd) const {
        return RunWith(args, [fd](posix_spawn_file_actions_t& actions) {
            posix_spawn_file_actions_adddup2(&actions, fd, 0);
        });
    }

    // Runs the tool with stdin from a pipe that `feed` fills, and stdout to /dev/null. Its peak
    // memory is told by time(1), its parent: a process started from this one by vfork and exec
    // counts the peak of this one in its own.
    template <class Feed>
    Result RunOnPipe(std::vector<std::string> args, Feed feed) const {
        const std::string peakPath = Path("peak");
        args.insert(args.begin(), {"-f", "%M", "-o", peakPath, KOWABI_DECODE});
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        std::thread writer;
        Result r = Spawn(
            args, actions,
            [&] {
                close(fds[0]);
                writer = std::thread([&] {
                    feed(fds[1]);
                    close(fds[1]);
                });
            },
            kTime);
        writer.join();
        posix_spawn_file_actions_destroy(&actions);
        r.peakKiB = std::atol(ReadAll(peakPath).c_str());
        return r;
    }

  private:
    static constexpr const char* kTime = "/usr/bin/time";

    // Run, with stdin as `giveInput` sets it up.
    Result RunWith(const std::vector<std::string>& args,
                   const std::function<void(posix_spawn_file_actions_t&)>& giveInput,
                   std::string outPath = "", int outFlags = O_WRONLY | O_CREAT | O_TRUNC) const {
        const bool capture = outPath.empty();
        if (capture) outPath = Path("stdout");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        giveInput(actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), outFlags, 0644);
        const std::string errPath = Path("stderr");
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        Result r = Spawn(args, actions);
        posix_spawn_file_actions_destroy(&actions);
        if (capture) r.out = ReadAll(outPath);
        r.err = ReadAll(errPath);
        return r;
    }

    static Result Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t& actions,
                        const std::function<void()>& afterStart = {},
                        const char* program = KOWABI_DECODE) {
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        pid_t pid = 0;
        Result r;
        EXPECT_EQ(posix_spawn(&pid, program, &actions, nullptr, cargv.data(), environ), 0);
        if (afterStart) afterStart();
        int status = 0;
        rusage usage{};
        EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.peakKiB = usage.ru_maxrss;
        return r;
    }

  protected:
    fs::path dir_;
};

// A file's bytes repeated until they make at least `size` bytes.
std::string Repeated(const std::string& unit, std::size_t size) {
    std::string s;
    while (s.size() < size) s += unit;
    return s;
}

TEST_F(KowabiDecodeTest, GivesTheWindowsTextForEachKindOfInput) {
    const std::string example = ReadAll(KOWABI_EXAMPLES "/form.txt");
    ASSERT_FALSE(example.empty());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"the example form", example},
        {"empty", ""},
        {"CR LF line ends", "a=1&b=2\r\nc=%41\r\n"},
        {"no line end at the end", "a=1&b=2"},
        // "a=1" NUL "junk" LF "b=2" LF: the piece is cut at its NUL, the next line is whole.
        {"NUL ends the piece", std::string("a=1\x00junk\nb=2\n", 13)},
        // "a=1" Ctrl-Z "b=2": nothing after the Ctrl-Z counts.
        {"Ctrl-Z ends the input",
         "a=1\x1A"
         "b=2\n"},
        {"lone CR", "a=1\rb=2\n"},
        // 1022 bytes, then an escape that the 1023-byte piece cuts after its '%'.
        {"escape cut by a piece", std::string(1022, 'x') + "%41%42\n"},
        // A line much longer than a piece.
        {"long line", std::string(5000, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Put("in.txt", c.bytes);
        const Result r = Run({path});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(r.out == WindowText(path)) << "output of " << r.out.size() << " bytes";
    }
}

// Past the window's length limit the tool goes on: more than one output block of 1 MiB of the
// example form, each copy decoded as the window decodes one.
TEST_F(KowabiDecodeTest, GoesOnPastTheWindowsLimit) {
    const std::string example = ReadAll(KOWABI_EXAMPLES "/form.txt");
    ASSERT_EQ(example.back(), '\n');  // so that each copy starts with no field open
    const std::string one = WindowText(Put("one.txt", example));
    const std::size_t copies = (3u << 20) / example.size() + 1;
    std::string input;
    std::string expected;
    for (std::size_t i = 0; i < copies; ++i) {
        input += example;
        expected += one;
    }
    const Result r = Run({Put("in.txt", input)});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out == expected) << "output of " << r.out.size() << " bytes";
}

using kowabi::testing::PieceText;

// Random form data of at least `size` bytes made of `pieces`, with `longRun` put in after about
// one piece in `oneIn` when there is one.
std::string RandomForm(const std::vector<std::string>& pieces, unsigned seed, std::size_t size,
                       const std::string& longRun = {}, unsigned oneIn = 1) {
    std::mt19937 rng(seed);
    std::string form;
    while (form.size() < size) {
        form += pieces[rng() % pieces.size()];
        if (!longRun.empty() && rng() % oneIn == 0) form += longRun;
    }
    return form;
}

// Files large enough to be decoded in parts side by side, between small ones and from standard
// input left part way into a file: each the whole decoded text of its bytes, in order. The
// random form data holds NULs, CRs and lines longer than a part.
TEST_F(KowabiDecodeTest, LargeFilesDecodedInPartsInTheOrderGiven) {
    const std::vector<std::string> pieces = {"a=",
                                             "%82%A0",
                                             "%93",
                                             "%FA",
                                             "+",
                                             "&",
                                             "%",
                                             "%0D%0A",
                                             "x",
                                             "\n",
                                             "\r\n",
                                             "\r",
                                             std::string("\0", 1)};
    const std::string big = RandomForm(pieces, 2026, std::size_t{3} << 20,
                                       Repeated("y=%82%A0", 200 << 10), 40000);  // no LF
    const std::string small = "s=%82%A0&t=1";
    const std::string bigPath = Put("big.txt", big);
    const std::string smallPath = Put("small.txt", small);
    const Result r = Run({smallPath, bigPath, smallPath, bigPath});
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        PieceText(small) + PieceText(big) + PieceText(small) + PieceText(big);
    EXPECT_TRUE(r.out == expected) << "output of " << r.out.size() << " bytes";

    const int fd = open(bigPath.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const off_t offset = 123457;  // not at a line's start: the input starts there all the same
    ASSERT_EQ(lseek(fd, offset, SEEK_SET), offset);
    const Result fromMiddle = RunWithInput({"-"}, fd);
    close(fd);
    EXPECT_EQ(fromMiddle.status, 0);
    EXPECT_TRUE(fromMiddle.out == PieceText(std::string_view(big).substr(offset)))
        << "output of " << fromMiddle.out.size() << " bytes";
}

TEST_F(KowabiDecodeTest, FilesAndStandardInputInTheOrderGiven) {
    const std::string a = Put("a.txt", "a=1&b=2\n");
    const std::string b = Put("b.txt", "c=%93%FA\n");  // c=日 in Shift-JIS
    const std::string in = Put("in.txt", "s=std+in\n");
    const std::string expected = "a=1\r\nb=2\r\ns=std in\r\nc=\x93\xFA\r\n";
    EXPECT_EQ(Run({a, "-", b}, in).out, expected);
    // Each file is a document of its own: a last field without a line end ends with it.
    EXPECT_EQ(Run({Put("c.txt", "x=1"), a}).out, "x=1\r\n\r\na=1\r\nb=2\r\n");

    const Result fromStdin = Run({}, in);
    EXPECT_EQ(fromStdin.status, 0);
    EXPECT_EQ(fromStdin.out, "s=std in\r\n");
}

TEST_F(KowabiDecodeTest, OutputFileIsReplacedAndKeepsItsMode) {
    const std::string out = Put("out.txt", "old text that is longer\n");
    chmod(out.c_str(), 0600);
    const Result r = Run({"-o", out, Put("in.txt", "a=1&b=2\n")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadAll(out), "a=1\r\nb=2\r\n");
    struct stat st {};
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Run({"--output=" + out, Put("in.txt", "z\n")}).status, 0);
    EXPECT_EQ(ReadAll(out), "z\r\n");
}

TEST_F(KowabiDecodeTest, AFileThatCannotBeReadIsReportedAndTheOthersStillDecoded) {
    const std::string good = Put("good.txt", "a=1\n");
    const std::string missing = Path("missing.txt");
    const Result r = Run({missing, good, dir_.string(), "/proc/self/mem"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "a=1\r\n");
    EXPECT_EQ(r.err, "kowabi-decode: " + missing + ": No such file or directory\n" +
                         "kowabi-decode: " + dir_.string() + ": Is a directory\n" +
                         "kowabi-decode: /proc/self/mem: Input/output error\n");
}

TEST_F(KowabiDecodeTest, AWriteErrorIsAnError) {
    const std::string in = Put("in.txt", "a=1\n");
    Result r = Run({in}, "/dev/null", "/dev/full", O_WRONLY);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kowabi-decode: standard output: No space left on device\n");

    r = Run({"-o", "/dev/full", in});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kowabi-decode: /dev/full: No space left on device\n");

    const std::string nowhere = Path("no-such-folder/out.txt");
    r = Run({"-o", nowhere, in});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kowabi-decode: " + nowhere + ": No such file or directory\n");
}

TEST_F(KowabiDecodeTest, RefusesToReadTheFileItAppendsTo) {
    // As `kowabi-decode log >> log` would: reading on would read back its own output forever.
    const std::string log = Put("log.txt", "a=1\n");
    const Result r = Run({log}, "/dev/null", log, O_WRONLY | O_APPEND);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "kowabi-decode: " + log + ": input file is output file\n");
    EXPECT_EQ(ReadAll(log), "a=1\n");
}

TEST_F(KowabiDecodeTest, HelpAndVersion) {
    Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_THAT(r.out, StartsWith("Usage: kowabi-decode [-o FILE] [--to-utf8 [--from CODEPAGE] "
                                  "[--keep-references]]\n"));
    EXPECT_EQ(r.err, "");

    r = Run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_THAT(r.out, MatchesRegex("kowabi-decode [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

// Every wrong option is named as it was typed, never as a byte getopt made of it.
TEST_F(KowabiDecodeTest, AWrongCommandLineExitsWithTwoAndNamesTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"-x"}, "unknown option '-x'"},
        {{"-ax"}, "unknown option '-a'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{"--version=3"}, "option '--version=3' takes no value"},
        {{"--help=x"}, "option '--help=x' takes no value"},
        {{"in.txt", "-\xC3\xA9"}, "unknown option in '-\xC3\xA9'"},
        {{"-o"}, "option '-o' needs a file name"},
        {{"--output"}, "option '--output' needs a file name"},
        {{"-o", "a", "-o", "b"}, "only one output file may be given"},
        {{"--to-utf8", "--from", "936"}, "unknown code page '936' (932, 65001 or 20932)"},
        {{"--from=932"}, "option '--from' needs '--to-utf8'"},
        {{"--to-utf8", "--from"}, "option '--from' needs a code page"},
        {{"--keep-references"}, "option '--keep-references' needs '--to-utf8'"},
        {{"--to-utf8", "--keep-references=1"}, "option '--keep-references=1' takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("kowabi-decode: ") + c.message +
                             "\nTry 'kowabi-decode --help' for more information.\n");
    }
}

// Every byte as a %XX escape, as a form-mail service may deliver any charset.
std::string Escaped(const std::string& bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        s += '%';
        s += "0123456789ABCDEF"[c >> 4];
        s += "0123456789ABCDEF"[c & 15];
    }
    return s;
}

// One form in each charset, each file converted from its own code page; the counts of bytes
// that did not convert name their file.
TEST_F(KowabiDecodeTest, ToUtf8ConvertsEachFileFromItsOwnCodePage) {
    // お名前=山田 and 日本 in Shift-JIS, UTF-8 and EUC-JP.
    const std::string sjis = Put("sjis.txt", "a=" + Escaped("\x82\xA8\x96\xBC\x91\x4F") + "\n");
    const std::string utf8 = Put("utf8.txt", "a=" + Escaped("\xE3\x81\x8A\xE5\x90\x8D") + "\n");
    const std::string euc = Put("euc.txt", "a=" + Escaped("\xC6\xFC\xCB\xDC") + "\n");
    // Shift-JIS bytes, but the form says EUC-JP: 82 A8 is no EUC-JP character.
    const std::string named = Put("named.txt", "_charset_=EUC-JP&a=%82%A8\n");
    Result r = Run({"--to-utf8", sjis, utf8, euc, named});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "a=\xE3\x81\x8A\xE5\x90\x8D\xE5\x89\x8D\r\n"
              "a=\xE3\x81\x8A\xE5\x90\x8D\r\n"
              "a=\xE6\x97\xA5\xE6\x9C\xAC\r\n"
              "_charset_=EUC-JP\r\na=\xEF\xBF\xBD\xEF\xBF\xBD\r\n");
    EXPECT_EQ(r.err,
              "kowabi-decode: " + named +
                  ": 2 bytes of code page 20932 did not convert to UTF-8 and became U+FFFD\n");

    // --from holds for every file: the Shift-JIS one read as UTF-8 keeps only its 4F (O).
    r = Run({"--to-utf8", "--from", "65001", sjis, utf8});
    EXPECT_EQ(r.status, 0);
    std::string lost;
    for (int i = 0; i < 5; ++i) lost += "\xEF\xBF\xBD";
    EXPECT_EQ(r.out, "a=" + lost + "O\r\na=\xE3\x81\x8A\xE5\x90\x8D\r\n");
    EXPECT_EQ(r.err,
              "kowabi-decode: " + sjis +
                  ": 5 bytes of code page 65001 did not convert to UTF-8 and became U+FFFD\n");
}

TEST_F(KowabiDecodeTest, MemoryStaysSmallWhateverTheInputSize) {
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's own memory is counted in the peak";
#endif
    // 100 MB through a pipe, so the tool can neither map nor size the input.
    const std::string unit = ReadAll(KOWABI_EXAMPLES "/form.txt");
    const std::string block = Repeated(unit, 1 << 20);
    const std::size_t total = std::size_t{100} << 20;
    signal(SIGPIPE, SIG_IGN);  // should the tool die early, the feed ends with EPIPE
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--to-utf8"}}) {
        const Result r = RunOnPipe(args, [&](int fd) {
            for (std::size_t sent = 0; sent < total;) {
                const ssize_t n = write(fd, block.data(), block.size());
                if (n <= 0) return;
                sent += static_cast<std::size_t>(n);
            }
        });
        EXPECT_EQ(r.status, 0) << ::testing::PrintToString(args);
        EXPECT_LT(r.peakKiB, 16 * 1024) << ::testing::PrintToString(args);
    }
    // A file of 64 MB, whose parts are read and decoded side by side.
    const std::string path = Path("big.txt");
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 64; ++i) out << block;
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{path}, {"--to-utf8", path}}) {
        const Result r = RunOnPipe(args, [](int) {});
        EXPECT_EQ(r.status, 0) << ::testing::PrintToString(args);
        EXPECT_LT(r.peakKiB, 16 * 1024) << ::testing::PrintToString(args);
    }
}

TEST_F(KowabiDecodeTest, CtrlZEndsAPipeThatStaysOpen) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--to-utf8"}}) {
        bool readerLeft = false;
        const Result r = RunOnPipe(args, [&](int fd) {
            ASSERT_EQ(write(fd, "a=1\x1A", 4), 4);
            pollfd gone = {fd, 0, 0};  // POLLERR comes once the read end is closed
            readerLeft = poll(&gone, 1, 20000) == 1 && (gone.revents & POLLERR) != 0;
        });
        EXPECT_TRUE(readerLeft) << ::testing::PrintToString(args);
        EXPECT_EQ(r.status, 0) << ::testing::PrintToString(args);
    }
}

// A Shift-JIS form as a browser sends it, 𠮷 and an emoji as references, converts to the
// characters its UTF-8 twin holds; --keep-references leaves them as they are.
TEST_F(KowabiDecodeTest, ToUtf8WritesTheCharactersABrowserSentAsReferences) {
    const std::string sjis = Put("sjis.txt", "a=" + Escaped("&#134071;\x96\xEC&#127843;") + "\n");
    const std::string utf8 = Put("utf8.txt", "a=" + Escaped("\U00020BB7野\U0001F363") + "\n");
    const Result fromSjis = Run({"--to-utf8", sjis});
    EXPECT_EQ(fromSjis.out, Run({"--to-utf8", utf8}).out);
    EXPECT_EQ(fromSjis.out, "a=\U00020BB7野\U0001F363\r\n");
    EXPECT_EQ(fromSjis.err,
              "kowabi-decode: " + sjis + ": 2 character references became their characters\n");
    const Result kept = Run({"--to-utf8", "--keep-references", sjis});
    EXPECT_EQ(kept.out, "a=&#134071;野&#127843;\r\n");
    EXPECT_EQ(kept.err, "");
}

// Text of many megabytes, decoded and converted in parts side by side, gives what converting
// its whole decoded text at once gives, counts included: characters of each page and
// references the cuts may fall on, bytes that convert to nothing, NULs and CRs, and either a
// line too long to be cut or a Ctrl-Z with more bytes after it.
TEST_F(KowabiDecodeTest, ToUtf8OfALongInputIsTheConversionOfItsWholeText) {
    // --to-utf8 with each page given and with the one found, against converting the text
    // plain decoding gives all at once.
    const auto expectTheConversionOfTheWholeText = [this](const std::string& path) {
        const std::string text = Run({path}).out;
        // Each page given, and the one found in the first 64 KiB of the text.
        const int found =
            DetectCodePage(std::string_view(text).substr(0, 64 << 10), TextExtent::kFirstPart);
        for (int codePage : {932, 65001, 20932, 0}) {
            Utf8Converter whole(codePage != 0 ? codePage : found, true);
            std::string expected;
            whole.Convert(text, expected);
            whole.Finish(expected);
            std::vector<std::string> args = {"--to-utf8", path};
            if (codePage != 0) args = {"--to-utf8", "--from", std::to_string(codePage), path};
            const Result r = Run(args);
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(r.out == expected) << codePage;
            std::string err;
            if (whole.References() > 0) {
                err += "kowabi-decode: " + path + ": " + std::to_string(whole.References()) +
                       " character references became their characters\n";
            }
            err += "kowabi-decode: " + path + ": " + std::to_string(whole.Replaced()) +
                   " bytes of code page " + std::to_string(whole.CodePage()) +
                   " did not convert to UTF-8 and became U+FFFD\n";
            EXPECT_EQ(r.err, err) << codePage;
        }
    };
    const std::vector<std::string> pieces = {Escaped("\x82\xA0"),
                                             Escaped("\x93\xFA"),
                                             Escaped("\xA4\xA2"),
                                             Escaped("\xE3\x81\x82"),
                                             Escaped("\xF0\x9F\x98\x80"),
                                             Escaped("&#134071;"),
                                             Escaped("&#12354;&#"),
                                             "%FF",
                                             "%82",
                                             "%C3",
                                             "%8F%B0%A1",
                                             "a=",
                                             "+",
                                             "123",
                                             "\n",
                                             "\r\n",
                                             "\r",
                                             std::string("\0", 1),
                                             "%00",
                                             "&"};
    for (const bool longLine : {true, false}) {
        std::string input =
            RandomForm(pieces, 7, std::size_t{5} << 20,
                       longLine ? Repeated(Escaped("\x82\xA0"), 700 << 10) : "", 5000);  // no LF
        if (!longLine) input += "\x1A" + Repeated("z=%82%A0\n", 1 << 20);  // parts of it unread
        const std::string path = Put("long.txt", input);
        expectTheConversionOfTheWholeText(path);
    }
}

}  // namespace
}  // namespace kowabi
