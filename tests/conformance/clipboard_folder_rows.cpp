// The clipboard and the folder browser on both backends: what Copy's calls leave on the
// desktop's clipboard, and what the folder browser gives for each answer.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conformance_fixture.h"
#include "platform/backend.h"
#include "platform/clipboard.h"
#include "platform/folder_browser.h"
#include "platform/qt/document_edit.h"
#include "test_app.h"
#include "tests/temp_folder.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

// What the desktop's clipboard holds, as the program's own edits would paste it.
std::optional<std::string> ClipboardBytes() {
    // Reads the headless stage's own record or, on the desktop, the Qt clipboard's entry in the
    // byte format for code page 932. The result is nullopt when no such entry is there, so a test
    // can tell that apart from an empty text that was copied.
    const Stage& stage = ConformanceTest::CurrentStage();
    if (stage.Kind() == BackendKind::Headless) return stage.Seen().Clipboard().text;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString format = qt::DocumentEdit::BytesFormat(932);
    if (data == nullptr || !data->hasFormat(format)) return std::nullopt;
    const QByteArray bytes = data->data(format);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Puts the text on the clipboard as CF_TEXT and names no code page, which leaves it at 932. A
// failed ASSERT_TRUE returns from this function alone; the calling step goes on.
void Copy(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // One byte more than the text, for the zero that ends CF_TEXT: an empty text still makes a
    // block of one byte.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    EmptyClipboard();
    GlobalUnlock(block);
    // The clipboard owns the block from here on, so it is not freed here, and it is unlocked
    // before it is handed over.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

using ClipboardRows = ConformanceTest;

TEST_P(ClipboardRows, CopiedBytesReachTheClipboardExactlyAlsoWhenEmpty) {
    // The lone lead byte 81 before the CR has no trail, so the bytes would change if they went
    // through decoded text. The empty text must still arrive as a copy.
    for (const std::string& text : {std::string("\x8E\x52\x81\r\nline\r\n"), std::string()}) {
        TraceDialog dlg;
        Script().Then([&] { Copy(text); }).Command(kQuit);
        dlg.DoModal();
        // The optional is compared as a whole: for the empty text, nullopt fails where an empty
        // string passes.
        EXPECT_EQ(ClipboardBytes(), text);
    }
}

// A document of another code page: its bytes go with that page, and other programs read
// the text it shows. The next copy is of code page 932 again unless said.
TEST_P(ClipboardRows, TextOfTheDocumentsCodePageReachesTheClipboardInIt) {
    const std::string utf8 = "\xE6\x97\xA5\xE6\x9C\xAC\r\n";  // 日本
    int page = 0;
    std::string bytes;
    std::optional<QString> shown;  // what other programs read: only a desktop has them
    TraceDialog dlg;
    Script()
        .Then([&] {
            ASSERT_TRUE(OpenClipboard(nullptr));
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, utf8.size() + 1);
            std::memcpy(GlobalLock(block), utf8.c_str(), utf8.size() + 1);
            EmptyClipboard();
            GlobalUnlock(block);
            SetClipboardData(CF_TEXT, block);
            // The page is named after the data is set and while the clipboard is still open.
            SetClipboardTextCodePage(65001);
            CloseClipboard();
            // Page and bytes are taken within this step, because the next step's Copy("a")
            // replaces them before DoModal returns.
            const Stage& stage = ConformanceTest::CurrentStage();
            if (stage.Kind() == BackendKind::Headless) {
                page = stage.Seen().Clipboard().codePage;
                bytes = stage.Seen().Clipboard().text.value_or("");
            } else {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                const QByteArray held = data->data(qt::DocumentEdit::BytesFormat(65001));
                // Qt's data carries no page number of its own here, so the page is inferred: bytes
                // under the format for 65001 mean that page, and none give 0, which fails the
                // check below.
                page = held.isEmpty() ? 0 : 65001;
                bytes = held.toStdString();
                shown = data->text();
            }
        })
        .Then([&] { Copy("a"); })
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(page, 65001);
    EXPECT_EQ(bytes, utf8);
    if (shown) {
        // The bytes end in CR LF, but the text for other programs has a single LF.
        EXPECT_EQ(*shown, QString::fromUtf8("日本\n"));
    }
    EXPECT_EQ(ClipboardBytes(), "a");  // 932 again
}

// Characters the text holds as "?" and references a browser made go to other programs as
// the characters; the bytes stay as they are for the program's own edits.
TEST_P(ClipboardRows, UnheldCharactersAndReferencesReachOtherProgramsAsCharacters) {
    // By bytes: "a" is at 0, the first "?" at 1, the reference at 2 to 10 and the last "?" at 11.
    // 134071 is hexadecimal 20BB7, the character expected below.
    const std::string text = "a?&#134071;?";  // the first "?" stands for é, the last is one
    std::optional<QString> shown;
    TraceDialog dlg;
    Script()
        .Then([&] {
            ASSERT_TRUE(OpenClipboard(nullptr));
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
            std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
            EmptyClipboard();
            GlobalUnlock(block);
            SetClipboardData(CF_TEXT, block);
            SetClipboardTextCodePage(932, TRUE);
            // Position 1 alone is listed, so the "?" at 11 must stay a question mark.
            SetClipboardTextUnheld({{1, U'é'}});
            CloseClipboard();
            const Stage& stage = ConformanceTest::CurrentStage();
            if (stage.Kind() == BackendKind::Headless) {
                const recording::ClipboardRecord& clipboard = stage.Seen().Clipboard();
                ASSERT_EQ(clipboard.unheld.size(), 1u);
                EXPECT_EQ(clipboard.unheld[0].at, 1u);
                EXPECT_TRUE(clipboard.references);
            } else {
                shown = QGuiApplication::clipboard()->mimeData()->text();
            }
        })
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(ClipboardBytes(), text);
    if (shown) {
        EXPECT_EQ(*shown, QString::fromUtf8("aé\U00020BB7?"));
    }
}

// Opening does not clear the clipboard, EmptyClipboard does. A caller that opens and then has
// nothing to set must therefore leave "first" in place.
TEST_P(ClipboardRows, OpenedAndClosedWithNothingSetTheClipboardKeepsWhatItHad) {
    TraceDialog dlg;
    Script()
        .Then([] { Copy("first"); })
        .Then([] {
            ASSERT_TRUE(OpenClipboard(nullptr));
            CloseClipboard();
        })
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(ClipboardBytes(), "first");
}
KOWABI_BOTH_BACKENDS(ClipboardRows);

// Adds a temporary folder with one subfolder to the row's stage. The stage is ended before the
// folder is removed, so the script's end is checked while the folder still exists.
class FolderRows : public ConformanceTest {
  protected:
    void SetUp() override {
        ConformanceTest::SetUp();
        dir = MakeTempFolder("kowabi_folder_rows");
        std::filesystem::create_directories(dir / "chosen one");
    }
    void TearDown() override {
        ConformanceTest::TearDown();
        RemoveTempFolder(dir);
    }

    // Runs the folder browser from inside a dialog's loop, as Browse does.
    void Browse(std::optional<std::string>& path, std::string start = "") {
        // This queues a step and returns at once. The step runs later, in DoModal, so path must
        // outlive that call, while start is captured by value because the parameter is gone by
        // then. The browser opens inside the step, and the script's next entry answers it.
        Script().Then([&path, start] {
            BROWSEINFO info{};
            info.lpszTitle = "Choose Folder";
            info.pszStartFolder = start.c_str();
            info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_BROWSEFORCOMPUTER;
            LPITEMIDLIST item = SHBrowseForFolder(&info);
            // No item means no folder was chosen, and path stays nullopt, which the cancel rows
            // check.
            if (item == nullptr) return;
            std::vector<char> buffer(MAX_PATH, '\0');
            SHGetPathFromIDList(item, buffer.data());
            // The caller owns the item list, so it is freed here, once the path has been read from
            // it.
            CoTaskMemFree(item);
            path = buffer.data();
        });
    }

    std::filesystem::path dir;
};

TEST_P(FolderRows, AnExistingFolderIsChosenByItsPath) {
    TraceDialog dlg;
    std::optional<std::string> path;
    const std::string folder = (dir / "chosen one").string();
    Browse(path);
    Script().ChooseFolder(folder, "Choose Folder").Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(path, folder);
}

TEST_P(FolderRows, ItOpensInAStartFolderThatExists) {
    TraceDialog dlg;
    std::optional<std::string> path;
    const std::string folder = (dir / "chosen one").string();
    Browse(path, folder);
    // The second argument is the folder the browser is expected to have opened in. Cancelling
    // leaves path empty, so the start folder is checked through the script alone.
    Script().CancelFolder("Choose Folder", folder).Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(path, std::nullopt);
}

// A start folder that is gone leaves the browser where it opens by itself, and it still chooses.
TEST_P(FolderRows, AStartFolderThatIsGoneStillLetsAFolderBeChosen) {
    TraceDialog dlg;
    std::optional<std::string> path;
    const std::string folder = (dir / "chosen one").string();
    // SetUp makes "chosen one" and nothing named "gone".
    Browse(path, (dir / "gone").string());
    Script().ChooseFolder(folder, "Choose Folder").Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(path, folder);
}

TEST_P(FolderRows, CancelGivesNoFolder) {
    TraceDialog dlg;
    std::optional<std::string> path;
    Browse(path);
    Script().CancelFolder("Choose Folder").Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(path, std::nullopt);
}

TEST_P(FolderRows, AFolderThatDoesNotExistCannotBeChosen) {
    TraceDialog dlg;
    std::optional<std::string> path;
    const std::string missing = (dir / "missing").string();
    Browse(path);
    Script().ChooseFolder(missing).Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(path, std::nullopt);
    // The failure is named after the run, which is early enough: TearDown is what compares it with
    // the script's record.
    ExpectFailures({"the folder browser cannot choose \"" + missing + "\""});
}

// The entry after the browser's step is a command, not an answer. The browser is reported and
// gives no folder, and the command still ends the dialog.
TEST_P(FolderRows, ABrowserNobodyExpectedIsAScriptError) {
    TraceDialog dlg;
    std::optional<std::string> path;
    Browse(path);
    Script().Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(path, std::nullopt);
    ExpectFailures({"an unexpected folder browser \"Choose Folder\" was shown"});
}
KOWABI_BOTH_BACKENDS(FolderRows);

}  // namespace
}  // namespace kowabi::testing
