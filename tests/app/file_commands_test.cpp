// Open, Reload, drops, Save, Save (Hex) and Over Write as the user runs them: each row starts the
// program on a file, performs the command and checks what is left behind (path, document,
// title, caret, the file written).
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app_fixture.h"

namespace kowabi::testing {
namespace {

// The start: the program runs on start.txt; the caret is put away from the top, and the file
// on disk changes afterwards, so a reload shows in the text.
constexpr char kStartFile[] = "s=%31\n";     // decoded: "s=1"
constexpr char kStartChanged[] = "s=%32\n";  // decoded: "s=2"; plain: "s=%32"
constexpr char kOtherFile[] = "o=%41+b\n";   // decoded: "o=A b"; plain: "o=%41+b"
constexpr char kStartText[] = "s=1\r\n";

enum Caret { kStays, kToTop };

class FileCommandsTest : public AppTest {
  public:
    std::string start;
    std::string other;
    std::string Saved() const { return (dir / "saved.txt").string(); }

  protected:
    void SetUp() override {
        AppTest::SetUp();
        start = WriteFile("start.txt", kStartFile).string();
        other = WriteFile("other.txt", kOtherFile).string();
    }

    // Runs the program on start.txt (or on nothing); `command` adds the steps of the row.
    void Run(const std::function<void()>& command, bool withFile = true) {
        script.Then([this] {
            WriteFile("start.txt", kStartChanged);
            Main().GetDlgItem(IDC_TEXT)->SendMessage(EM_SETSEL, 2, 2);
            scrollsBefore = Edit().scrolls;
        });
        command();
        script.Then([this] {
            path = static_cast<const char*>(Main().m_strFilePath);
            caret = Edit().scrolls > scrollsBefore ? kToTop : kStays;
            if (caret == kToTop) {
                EXPECT_EQ(Edit().selEnd, 0);
            }
            EXPECT_EQ(Main().m_bSaveHex, 0);
        });
        script.Command(IDOK);
        RunProgram(withFile ? std::vector<std::string>{start} : std::vector<std::string>{});
    }

    int scrollsBefore = 0;
    std::string path;  // m_strFilePath after the command
    Caret caret = kStays;
};

struct LoadRow {
    const char* name;
    bool withFile;
    std::function<void(FileCommandsTest&, Scenario&)> command;
    const char* path;   // "start", "other" or "" (none)
    const char* text;   // the edit's text afterwards
    const char* title;  // the window's title afterwards
    Caret caret;
};

void AskDecode(Scenario& b, int answer) {
    b.ExpectBox("デコードしますか?", answer, "読み込み方法の確認", MB_YESNOCANCEL);
}

class LoadCommandsTest : public FileCommandsTest, public WithRow<LoadRow> {};

using F = FileCommandsTest;
using B = Scenario;

const LoadRow kLoadCommandsTestRows[] = {
    // Open
    LoadRow{"OpenQuestionCancelled", true,
            [](F&, B& b) {
                b.HoldShift(true).Command(ID_FILE_OPEN);
                AskDecode(b, IDCANCEL);  // and no file dialog
            },
            "start", kStartText, "Kowabi - start.txt", kStays},
    LoadRow{"OpenDialogCancelled", true, [](F&, B& b) { b.Command(ID_FILE_OPEN).CancelFile(true); },
            "start", kStartText, "Kowabi - start.txt", kToTop},
    LoadRow{"OpenDecoded", true,
            [](F& t, B& b) { b.Command(ID_FILE_OPEN).ChooseFile(t.other, true); }, "other",
            "o=A b\r\n", "Kowabi - other.txt", kToTop},
    LoadRow{"OpenShiftYesDecodes", true,
            [](F& t, B& b) {
                b.HoldShift(true).Command(ID_FILE_OPEN);
                AskDecode(b, IDYES);
                b.ChooseFile(t.other, true);
            },
            "other", "o=A b\r\n", "Kowabi - other.txt", kToTop},
    LoadRow{"OpenShiftNoLoadsPlain", true,
            [](F& t, B& b) {
                b.HoldShift(true).Command(ID_FILE_OPEN);
                AskDecode(b, IDNO);
                b.ChooseFile(t.other, true);
            },
            "other", "o=%41+b\r\n", "Kowabi - other.txt", kToTop},
    // Reload
    LoadRow{"ReloadWithoutAPath", false,
            [](F&, B& b) { b.HoldShift(true).Command(ID_FILE_RELOAD); }, "", "", "Kowabi", kStays},
    LoadRow{"ReloadQuestionCancelled", true,
            [](F&, B& b) {
                b.HoldShift(true).Command(ID_FILE_RELOAD);
                AskDecode(b, IDCANCEL);
            },
            "start", kStartText, "Kowabi - start.txt", kStays},
    LoadRow{"ReloadDecodes", true, [](F&, B& b) { b.Command(ID_FILE_RELOAD); }, "start", "s=2\r\n",
            "Kowabi - start.txt", kToTop},
    LoadRow{"ReloadShiftNoLoadsPlain", true,
            [](F&, B& b) {
                b.HoldShift(true).Command(ID_FILE_RELOAD);
                AskDecode(b, IDNO);
            },
            "start", "s=%32\r\n", "Kowabi - start.txt", kToTop},
    LoadRow{"ReloadShiftYesDecodes", true,
            [](F&, B& b) {
                b.HoldShift(true).Command(ID_FILE_RELOAD);
                AskDecode(b, IDYES);
            },
            "start", "s=2\r\n", "Kowabi - start.txt", kToTop},
    // Dropped files
    LoadRow{"DropQuestionCancelledStillTakesThePath", true,
            [](F& t, B& b) {
                b.HoldShift(true).Drop({t.other});
                AskDecode(b, IDCANCEL);
            },
            "other", kStartText, "Kowabi - start.txt", kStays},
    LoadRow{"DropDecodes", true, [](F& t, B& b) { b.Drop({t.other}); }, "other", "o=A b\r\n",
            "Kowabi - other.txt", kStays},
    LoadRow{"DropShiftNoLoadsPlain", true,
            [](F& t, B& b) {
                b.HoldShift(true).Drop({t.other});
                AskDecode(b, IDNO);
            },
            "other", "o=%41+b\r\n", "Kowabi - other.txt", kStays},
    LoadRow{"DropOfThreeLoadsTheFirst", true,
            [](F& t, B& b) {
                b.Drop({t.other, t.start, t.start});
            },
            "other", "o=A b\r\n", "Kowabi - other.txt", kStays}};

KOWABI_FLOW_ROWS(LoadCommandsTest, LeavesPathDocumentTitleAndCaret, kLoadCommandsTestRows,
                 RowName()) {
    const LoadRow& row = GetParam();
    Run([&] { row.command(*this, script); }, row.withFile);
    const std::string expectedPath = std::string(row.path) == "start"   ? start
                                     : std::string(row.path) == "other" ? other
                                                                        : "";
    EXPECT_EQ(path, expectedPath);
    EXPECT_EQ(Edit().text, row.text);
    EXPECT_EQ(MainWindow().Title(), row.title);
    EXPECT_EQ(caret, row.caret);
}

// After Shift+Open with No the file is loaded plain; a Reload without Shift decodes it again.
KOWABI_FLOW(FileCommandsTest, ReloadForgetsThePlainLoad) {
    Run([&] {
        script.HoldShift(true).Command(ID_FILE_OPEN);
        AskDecode(script, IDNO);
        script.ChooseFile(other, true);
        script.Then([&] { EXPECT_EQ(Edit().text, "o=%41+b\r\n"); });
        script.HoldShift(false).Command(ID_FILE_RELOAD);
    });
    EXPECT_EQ(Edit().text, "o=A b\r\n");
}

// A dropped path is taken whole, however long: cut at 254 characters it would name another
// file, which a later Over Write would write over.
KOWABI_FLOW(FileCommandsTest, ALongDroppedPathIsTakenWhole) {
    std::filesystem::path folder = dir;
    for (int i = 0; i < 6; ++i) folder /= std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    const std::string longPath = (folder / "dropped.txt").string();
    ASSERT_GT(longPath.size(), 300u);
    std::ofstream(longPath, std::ios::binary) << "d=1\n";
    Run([&] { script.Drop({longPath}); });
    EXPECT_EQ(path, longPath);
    EXPECT_EQ(Edit().text, "d=1\r\n");
}

// A drop of ".../other%00b.txt" arrives with a NUL byte in its path. It names no file: taken up
// to the NUL it would load ".../other", which a later Over Write would then write over.
KOWABI_FLOW(FileCommandsTest, ADroppedPathWithANulByteCannotBeOpened) {
    const std::string cut = (dir / "other").string();
    WriteFile("other", "x=1");
    Run([&] {
        script.Drop({cut + std::string(1, '\0') + "b.txt"});
        script.ExpectBox("ファイル [" + cut + "%00b.txt] が開けません.");
    });
    EXPECT_EQ(path, start);
    EXPECT_EQ(Edit().text, kStartText);
}

KOWABI_FLOW(FileCommandsTest, AnEmptyDropChangesNothing) {
    Run([&] { script.Drop({}); });
    EXPECT_EQ(path, start);
    EXPECT_EQ(Edit().text, kStartText);
}

// Save, Save (Hex) and Over Write. The edited text has a lone LF and a '%' so the form shows.
constexpr char kEdited[] = "s=1\r\nedited\n100%";
constexpr char kEditedPlain[] = "s=1\r\nedited\r\n100%";
constexpr char kEditedHex[] = "%73%3D%31\r\n%65%64%69%74%65%64%0A%31%30%30%25";

struct SaveRow {
    const char* name;
    std::function<void(FileCommandsTest&, Scenario&)> command;
    const char* path;     // "start", "saved" (saved.txt)
    const char* written;  // what saved.txt or start.txt holds afterwards (target: path)
    const char* title;
    Caret caret;
};

class SaveCommandsTest : public FileCommandsTest, public WithRow<SaveRow> {};

void TypeEditedText(Scenario& b) {
    b.Then([] { AppTest::Main().GetDlgItem(IDC_TEXT)->SetWindowText(kEdited); });
}

void AskOverwrite(F& t, B& b, int answer) {
    b.ExpectBox("[ " + t.start + " ] へ上書き保存しますか？", answer, "上書き保存の確認", MB_YESNO);
}

const SaveRow kSaveCommandsTestRows[] = {
    SaveRow{"SaveCancelled", [](F&, B& b) { b.Command(ID_FILE_SAVE).CancelFile(false); }, "start",
            kStartChanged, "Kowabi - start.txt", kToTop},
    SaveRow{"SaveHexCancelled", [](F&, B& b) { b.Command(ID_FILE_SAVE_HEX).CancelFile(false); },
            "start", kStartChanged, "Kowabi - start.txt", kToTop},
    SaveRow{"SaveWritesThePlainForm",
            [](F& t, B& b) { b.Command(ID_FILE_SAVE).ChooseFile(t.Saved(), false); }, "saved",
            kEditedPlain, "Kowabi - saved.txt", kToTop},
    SaveRow{"SaveHexWritesTheHexForm",
            [](F& t, B& b) { b.Command(ID_FILE_SAVE_HEX).ChooseFile(t.Saved(), false); }, "saved",
            kEditedHex, "Kowabi - saved.txt", kToTop},
    // m_bSaveHex is back to 0 after a cancelled Save (Hex): the next Save is plain.
    SaveRow{"SaveAfterACancelledSaveHexIsPlain",
            [](F& t, B& b) {
                b.Command(ID_FILE_SAVE_HEX).CancelFile(false);
                b.Command(ID_FILE_SAVE).ChooseFile(t.Saved(), false);
            },
            "saved", kEditedPlain, "Kowabi - saved.txt", kToTop},
    SaveRow{"SaveReplacesAnExistingFileWithoutAQuestion",
            [](F& t, B& b) { b.Command(ID_FILE_SAVE).ChooseFile(t.start, false); }, "start",
            kEditedPlain, "Kowabi - start.txt", kToTop},
    SaveRow{"OverWriteNo",
            [](F& t, B& b) {
                b.Command(ID_FILE_OVER_WRITE);
                AskOverwrite(t, b, IDNO);
            },
            "start", kStartChanged, "Kowabi - start.txt", kStays},
    SaveRow{"OverWriteYesWritesThePlainForm",
            [](F& t, B& b) {
                b.Command(ID_FILE_OVER_WRITE);
                AskOverwrite(t, b, IDYES);
            },
            "start", kEditedPlain, "Kowabi - start.txt", kToTop},
    // A hex file saved becomes the current file; Over Write puts the plain form over it.
    SaveRow{"OverWriteAfterSaveHexIsPlain",
            [](F& t, B& b) {
                b.Command(ID_FILE_SAVE_HEX).ChooseFile(t.Saved(), false);
                b.Command(ID_FILE_OVER_WRITE);
                b.ExpectBox("[ " + t.Saved() + " ] へ上書き保存しますか？", IDYES);
            },
            "saved", kEditedPlain, "Kowabi - saved.txt", kToTop}};

KOWABI_FLOW_ROWS(SaveCommandsTest, LeavesPathFileTitleAndCaret, kSaveCommandsTestRows, RowName()) {
    const SaveRow& row = GetParam();
    Run([&] {
        TypeEditedText(script);
        row.command(*this, script);
    });
    const bool toSaved = std::string(row.path) == "saved";
    EXPECT_EQ(path, toSaved ? Saved() : start);
    EXPECT_EQ(ReadFile(toSaved ? Saved() : start), row.written);
    if (!toSaved) {
        EXPECT_FALSE(std::filesystem::exists(Saved()));
    }
    EXPECT_EQ(MainWindow().Title(), row.title);
    EXPECT_EQ(caret, row.caret);
}

// Saved plain and loaded plain (Shift, No), the text comes back as it was, long lines too.
KOWABI_FLOW(FileCommandsTest, PlainSaveAndPlainReloadGiveTheTextBack) {
    const std::string text = "a=%41+b\r\n" + std::string(2500, 'L') + "\r\n\x82\xA0 100%\r\n";
    Run([&] {
        script.Then([&] { Main().GetDlgItem(IDC_TEXT)->SetWindowText(text.c_str()); });
        script.Command(ID_FILE_SAVE).ChooseFile(Saved(), false);
        script.Then([] { Main().GetDlgItem(IDC_TEXT)->SetWindowText(""); });
        script.HoldShift(true).Command(ID_FILE_RELOAD);
        AskDecode(script, IDNO);
    });
    EXPECT_EQ(ReadFile(Saved()), text);
    EXPECT_EQ(Edit().text, text);
}

KOWABI_FLOW(FileCommandsTest, OverWriteWithoutAPathDoesNothing) {
    Run([&] { script.Command(ID_FILE_OVER_WRITE); }, false);
    EXPECT_EQ(path, "");
    EXPECT_EQ(caret, kStays);
    EXPECT_TRUE(seen.Boxes().empty());
}

// A target that cannot be opened: the saver's message names the full path, the chosen path
// stays current, the title and caret stay, and nothing is written.
KOWABI_FLOW(FileCommandsTest, ATargetThatCannotBeOpenedIsReported) {
    // A pipe with no reader: the writer cannot open it without blocking.
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    Run([&] {
        TypeEditedText(script);
        script.Command(ID_FILE_SAVE).ChooseFile(fifo, false);
        script.ExpectBox("ファイル [" + fifo + "] が開けません.", IDOK, "kowabi", MB_OK);
    });
    EXPECT_EQ(path, fifo);
    EXPECT_EQ(MainWindow().Title(), "Kowabi - start.txt");
    EXPECT_EQ(caret, kStays);
}

KOWABI_FLOW(FileCommandsTest, OverWriteOfAFileWhoseFolderIsGoneIsReported) {
    const auto folder = dir / "gone";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "f.txt").string();
    std::ofstream(file) << "f=1\n";
    Run([&] {
        script.Command(ID_FILE_OPEN).ChooseFile(file, true);
        script.Then([&] { std::filesystem::remove_all(folder); });
        script.Command(ID_FILE_OVER_WRITE);
        script.ExpectBox("[ " + file + " ] へ上書き保存しますか？", IDYES);
        script.ExpectBox("ファイル [" + file + "] が開けません.");
    });
    EXPECT_EQ(path, file);
    EXPECT_EQ(Edit().text, "f=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// A write that fails after the file was opened (here: past the largest file this process may
// write) is never a success: the message names the full path, the old file stays byte for byte
// with nothing beside it, and the title and caret stay as they were.
KOWABI_FLOW(FileCommandsTest, AFailedWriteIsReportedAndChangesNothing) {
    const std::string target = WriteFile("saved.txt", "old").string();
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    Run([&] {
        TypeEditedText(script);
        script.Then([] {
            const rlimit tiny{4, RLIM_INFINITY};
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        });
        script.Command(ID_FILE_SAVE).ChooseFile(target, false);
        script.ExpectBox("ファイル [" + target + "] へ書き込めません.", IDOK, "kowabi", MB_OK);
        script.Then([&] { setrlimit(RLIMIT_FSIZE, &before); });
    });
    EXPECT_EQ(path, target);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 4)
        << "start.txt, other.txt, saved.txt and the profile folder, nothing else";
    EXPECT_EQ(MainWindow().Title(), "Kowabi - start.txt");
    EXPECT_EQ(caret, kStays);
}

}  // namespace
}  // namespace kowabi::testing
