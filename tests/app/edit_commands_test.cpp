// New, Copy and HTML Tag Cut as the user runs them: what the window, the current file, the
// document and the desktop's clipboard hold afterwards, and which boxes were shown.
#include <gmock/gmock.h>

#include "app_fixture.h"
#include "platform/clipboard.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

using ::testing::ElementsAre;

void AskNew(headless::HeadlessBackend& b, int answer) {
    b.ExpectBox("新規作成しますか?", answer, "新規作成", MB_YESNO);
}

TEST_F(AppTest, NewOnAnEmptyWindowWithoutAFileAsksNothingAndDoesNothing) {
    backend.Command(ID_FILE_NEW).Command(IDOK);
    RunProgram();
    EXPECT_TRUE(backend.Boxes().empty());
    EXPECT_THAT(MainWindow().titles, ElementsAre("Kowabi"));
}

struct NewRow {
    const char* name;
    const char* file;   // the file the program starts on ("" none)
    bool readOnly;      // stored in the profile
    const char* typed;  // typed into the window first
    int answer;         // IDYES or IDNO
    bool cleared;       // the window and the path are cleared
};

class NewTest : public AppTest, public ::testing::WithParamInterface<NewRow> {};

TEST_P(NewTest, AsksAndOnYesForgetsTheFileAndEmptiesTheWindow) {
    const NewRow& row = GetParam();
    if (row.readOnly) WriteProfile("[Kowabi]\nReadOnly=1\n");
    std::vector<std::string> args;
    std::string path;
    if (*row.file) {
        path = WriteFile("start.txt", row.file).string();
        args.push_back(path);
    }
    std::string before;
    if (*row.typed) backend.FocusControl(IDC_TEXT).Type(row.typed);
    backend.Then([&] { before = Edit().text; });
    backend.Command(ID_FILE_NEW);
    // A changed text's question stands for New's own.
    if (*row.typed)
        backend.ExpectBox(kowabi::res::kMsgAskSaveChangesNoFile, row.answer);
    else
        AskNew(backend, row.answer);
    backend.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, row.cleared ? "" : path.c_str());
        // The document member keeps what the command read; only the window is emptied.
        EXPECT_EQ(Main().m_strText, before.c_str());
        EXPECT_EQ(Main().m_bReadOnly, row.readOnly ? 1 : 0);
    });
    backend.Command(IDOK);
    RunProgram(args);
    EXPECT_EQ(Edit().text, row.cleared ? "" : before);
    const std::string fileTitle = *row.file ? "Kowabi - start.txt" : "Kowabi";
    EXPECT_EQ(MainWindow().Title(), row.cleared ? "Kowabi" : fileTitle);
    EXPECT_EQ(Edit().readOnly, row.readOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NewTest,
    ::testing::Values(NewRow{"FileYes", "a=1\n", false, "", IDYES, true},
                      NewRow{"FileNo", "a=1\n", false, "", IDNO, false},
                      NewRow{"TypedTextNotSavedIsDropped", "", false, "typed", IDNO, true},
                      NewRow{"ReadOnlyYesEmptiesAndStaysReadOnly", "a=1\n", true, "", IDYES, true}),
    [](const ::testing::TestParamInfo<NewRow>& info) { return std::string(info.param.name); });

// An empty window with a current file is asked about too.
TEST_F(AppTest, NewAfterOpeningAnEmptyFileAsksAndClearsThePath) {
    const auto path = WriteFile("empty.txt", "");
    backend.Command(ID_FILE_NEW);
    AskNew(backend, IDYES);
    backend.Then([&] { EXPECT_TRUE(Main().m_strFilePath.IsEmpty()); });
    backend.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_THAT(MainWindow().titles, ElementsAre("Kowabi", "Kowabi - empty.txt", "Kowabi"));
}

// Copy: the edit's bytes, unchanged, as CF_TEXT text of code page 932.
TEST_F(AppTest, CopyPutsTheEditsBytesOnTheClipboardAndLeavesTheWindowAsItWas) {
    // name=山田, a half-width katakana and a byte that starts no character
    const auto path = WriteFile("form.txt", "name=%8E%52%93%63%B1%81\n");
    const std::string text = "name=\x8E\x52\x93\x63\xB1\x81\r\n";
    backend.PutOnClipboard("older", kClipboardTextCodePage);
    backend.Command(ID_EDIT_COPY);
    backend.Then([&] { EXPECT_EQ(Main().m_strText, text.c_str()); });
    backend.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(backend.Clipboard().text, text);
    EXPECT_EQ(backend.Clipboard().codePage, 932);
    EXPECT_EQ(backend.Clipboard().opens, 1);
    EXPECT_EQ(backend.Clipboard().closes, 1);
    EXPECT_EQ(Edit().text, text);
    EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(AppTest, CopyHandsOverACharacterThePageCannotHoldAsItself) {
    const auto path = WriteFile("form.txt", "a=1\n");
    backend.Then([&] { backend.EditClipboardState() = {u"\U00020BB7", "", 0}; });
    backend.FocusControl(IDC_TEXT).Key(VK_END).Type("\x16");
    backend.Command(ID_EDIT_COPY);
    backend.Command(IDOK).ExpectBox("", IDNO, kowabi::res::kCaptionSaveChanges);
    RunProgram({path.string()});
    EXPECT_EQ(backend.Clipboard().text, "a=1?\r\n");
    ASSERT_EQ(backend.Clipboard().unheld.size(), 1u);
    EXPECT_EQ(backend.Clipboard().unheld[0].at, 3u);
    EXPECT_EQ(backend.Clipboard().unheld[0].c, U'\U00020BB7');
}

TEST_F(AppTest, CopyOfAnEmptyReadOnlyWindowLeavesAnEmptyText) {
    WriteProfile("[Kowabi]\nReadOnly=1\n");
    backend.PutOnClipboard("older", kClipboardTextCodePage);
    backend.Command(ID_EDIT_COPY).Command(IDOK);
    RunProgram();
    EXPECT_EQ(backend.Clipboard().text, std::string());
}

TEST_F(AppTest, CopyWhileAnotherProgramHoldsTheClipboardSaysSoAndChangesNothing) {
    const auto path = WriteFile("form.txt", "a=1\n");
    backend.PutOnClipboard("older", kClipboardTextCodePage);
    backend.HoldClipboardElsewhere(true);
    backend.Command(ID_EDIT_COPY);
    backend.ExpectBox("クリップボードが開けません.", IDOK, "kowabi", MB_OK);
    backend.Then([&] { EXPECT_TRUE(Main().m_strText == "a=1\r\n"); });
    // Once it is let go, Copy works again.
    backend.Then([&] { backend.HoldClipboardElsewhere(false); });
    backend.Command(ID_EDIT_COPY);
    backend.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(backend.Clipboard().refusals, 1);
    EXPECT_EQ(backend.Clipboard().opens, 1);
    EXPECT_EQ(backend.Clipboard().closes, 1);
    EXPECT_EQ(backend.Clipboard().text, "a=1\r\n");
}

// HTML Tag Cut: the tags of the window's text blanked in place, in read-only mode too; the
// title and the current file stay.
TEST_F(AppTest, HtmlTagCutBlanksTheTagsOfTheWindowEvenReadOnly) {
    WriteProfile("[Kowabi]\nReadOnly=1\n");
    // m=<b>山</b>&amp; and a tag over two lines
    const auto path = WriteFile("page.txt", "m=%3Cb%3E%8E%52%3C%2Fb%3E%26amp%3B&n=%3Cp&o=x%3Ey\n");
    const std::string blanked = "m=   \x8E\x52    &amp;\r\nn=" + std::string(8, ' ') + "y\r\n";
    backend.Command(ID_EDIT_HTML_TAG_CUT);
    backend.Then([&] { EXPECT_EQ(Main().m_strText, blanked.c_str()); });
    backend.Command(ID_EDIT_HTML_TAG_CUT);  // a second run changes nothing
    backend.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(Edit().text, blanked);
    EXPECT_TRUE(Edit().readOnly);
    // The blanking is a change (undo takes it back), though read-only mode asks nothing on Exit.
    EXPECT_EQ(MainWindow().Title(), "*Kowabi - page.txt");
    EXPECT_TRUE(backend.Boxes().empty());
}

}  // namespace
}  // namespace kowabi::testing
