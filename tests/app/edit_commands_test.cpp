// New, Copy and HTML Tag Cut as the user runs them: what the window, the current file, the
// document and the desktop's clipboard hold afterwards, and which boxes were shown.
#include <gmock/gmock.h>

#include "app_fixture.h"
#include "platform/clipboard.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

using ::testing::ElementsAre;

void AskNew(Scenario& b, int answer) {
    b.ExpectBox("新規作成しますか?", answer, "新規作成", MB_YESNO);
}

KOWABI_FLOW(AppTest, NewOnAnEmptyWindowWithoutAFileAsksNothingAndDoesNothing) {
    script.Command(ID_FILE_NEW).Command(IDOK);
    RunProgram();
    EXPECT_TRUE(seen.Boxes().empty());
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

using NewTest = AppRowsTest<NewRow>;

const NewRow kNewTestRows[] = {
    NewRow{"FileYes", "a=1\n", false, "", IDYES, true},
    NewRow{"FileNo", "a=1\n", false, "", IDNO, false},
    NewRow{"TypedTextNotSavedIsDropped", "", false, "typed", IDNO, true},
    NewRow{"ReadOnlyYesEmptiesAndStaysReadOnly", "a=1\n", true, "", IDYES, true}};

KOWABI_FLOW_ROWS(NewTest, AsksAndOnYesForgetsTheFileAndEmptiesTheWindow, kNewTestRows, RowName()) {
    const NewRow& row = GetParam();
    if (row.readOnly) WriteProfile("[Kowabi]\nReadOnly=1\n");
    std::vector<std::string> args;
    std::string path;
    if (*row.file) {
        path = WriteFile("start.txt", row.file).string();
        args.push_back(path);
    }
    std::string before;
    if (*row.typed) script.FocusControl(IDC_TEXT).Type(row.typed);
    script.Then([&] { before = Edit().text; });
    script.Command(ID_FILE_NEW);
    // A changed text's question stands for New's own.
    if (*row.typed)
        script.ExpectBox(kowabi::res::kMsgAskSaveChangesNoFile, row.answer);
    else
        AskNew(script, row.answer);
    script.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, row.cleared ? "" : path.c_str());
        // The document member keeps what the command read; only the window is emptied.
        EXPECT_EQ(Main().m_strText, before.c_str());
        EXPECT_EQ(Main().m_bReadOnly, row.readOnly ? 1 : 0);
    });
    script.Command(IDOK);
    RunProgram(args);
    EXPECT_EQ(Edit().text, row.cleared ? "" : before);
    const std::string fileTitle = *row.file ? "Kowabi - start.txt" : "Kowabi";
    EXPECT_EQ(MainWindow().Title(), row.cleared ? "Kowabi" : fileTitle);
    EXPECT_EQ(Edit().readOnly, row.readOnly);
}

// An empty window with a current file is asked about too.
KOWABI_FLOW(AppTest, NewAfterOpeningAnEmptyFileAsksAndClearsThePath) {
    const auto path = WriteFile("empty.txt", "");
    script.Command(ID_FILE_NEW);
    AskNew(script, IDYES);
    script.Then([&] { EXPECT_TRUE(Main().m_strFilePath.IsEmpty()); });
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_THAT(MainWindow().titles, ElementsAre("Kowabi", "Kowabi - empty.txt", "Kowabi"));
}

// Copy: the edit's bytes, unchanged, as CF_TEXT text of code page 932.
KOWABI_FLOW(AppTest, CopyPutsTheEditsBytesOnTheClipboardAndLeavesTheWindowAsItWas) {
    // name=山田, a half-width katakana and a byte that starts no character
    const auto path = WriteFile("form.txt", "name=%8E%52%93%63%B1%81\n");
    const std::string text = "name=\x8E\x52\x93\x63\xB1\x81\r\n";
    stage.PutOnClipboard("older", kClipboardTextCodePage);
    script.Command(ID_EDIT_COPY);
    script.Then([&] { EXPECT_EQ(Main().m_strText, text.c_str()); });
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(seen.Clipboard().text, text);
    EXPECT_EQ(seen.Clipboard().codePage, 932);
    EXPECT_EQ(seen.Clipboard().opens, 1);
    EXPECT_EQ(seen.Clipboard().closes, 1);
    EXPECT_EQ(Edit().text, text);
    EXPECT_TRUE(seen.Boxes().empty());
}

// What Copy put on the desktop's clipboard is what the edit pastes: its very bytes, a byte
// that starts no character too.
KOWABI_FLOW(AppTest, WhatCopyPutsOnTheClipboardPastesBackAsTheSameBytes) {
    const auto path = WriteFile("form.txt", "a=%8E%52%81\n");  // a=山 and a lone lead byte
    script.Command(ID_EDIT_COPY);
    script.FocusControl(IDC_TEXT).Key(VK_END).Type("\x16");
    script.Command(IDOK).ExpectBox("", IDNO, kowabi::res::kCaptionSaveChanges);
    RunProgram({path.string()});
    EXPECT_EQ(Edit().text,
              "a=\x8E\x52\x81"
              "a=\x8E\x52\x81\r\n\r\n");
}

KOWABI_FLOW(AppTest, CopyHandsOverACharacterThePageCannotHoldAsItself) {
    const auto path = WriteFile("form.txt", "a=1\n");
    script.Then([&] { stage.PutTextOnClipboard(u"\U00020BB7"); });
    script.FocusControl(IDC_TEXT).Key(VK_END).Type("\x16");
    script.Command(ID_EDIT_COPY);
    script.Command(IDOK).ExpectBox("", IDNO, kowabi::res::kCaptionSaveChanges);
    RunProgram({path.string()});
    EXPECT_EQ(seen.Clipboard().text, "a=1?\r\n");
    ASSERT_EQ(seen.Clipboard().unheld.size(), 1u);
    EXPECT_EQ(seen.Clipboard().unheld[0].at, 3u);
    EXPECT_EQ(seen.Clipboard().unheld[0].c, U'\U00020BB7');
}

KOWABI_FLOW(AppTest, CopyOfAnEmptyReadOnlyWindowLeavesAnEmptyText) {
    WriteProfile("[Kowabi]\nReadOnly=1\n");
    stage.PutOnClipboard("older", kClipboardTextCodePage);
    script.Command(ID_EDIT_COPY).Command(IDOK);
    RunProgram();
    EXPECT_EQ(seen.Clipboard().text, std::string());
}

KOWABI_FLOW(AppTest, CopyWhileAnotherProgramHoldsTheClipboardSaysSoAndChangesNothing) {
    const auto path = WriteFile("form.txt", "a=1\n");
    stage.PutOnClipboard("older", kClipboardTextCodePage);
    KOWABI_NOT_ON(Qt,
                  "no program can hold the clipboard of X11 or Wayland open: it is never refused");
    stage.HoldClipboardElsewhere(true);
    script.Command(ID_EDIT_COPY);
    script.ExpectBox("クリップボードが開けません.", IDOK, "kowabi", MB_OK);
    script.Then([&] { EXPECT_TRUE(Main().m_strText == "a=1\r\n"); });
    // Once it is let go, Copy works again.
    script.Then([&] { stage.HoldClipboardElsewhere(false); });
    script.Command(ID_EDIT_COPY);
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(seen.Clipboard().refusals, 1);
    EXPECT_EQ(seen.Clipboard().opens, 1);
    EXPECT_EQ(seen.Clipboard().closes, 1);
    EXPECT_EQ(seen.Clipboard().text, "a=1\r\n");
}

// HTML Tag Cut: the tags of the window's text blanked in place, in read-only mode too; the
// title and the current file stay.
KOWABI_FLOW(AppTest, HtmlTagCutBlanksTheTagsOfTheWindowEvenReadOnly) {
    WriteProfile("[Kowabi]\nReadOnly=1\n");
    // m=<b>山</b>&amp; and a tag over two lines
    const auto path = WriteFile("page.txt", "m=%3Cb%3E%8E%52%3C%2Fb%3E%26amp%3B&n=%3Cp&o=x%3Ey\n");
    const std::string blanked = "m=   \x8E\x52    &amp;\r\nn=" + std::string(8, ' ') + "y\r\n";
    script.Command(ID_EDIT_HTML_TAG_CUT);
    script.Then([&] { EXPECT_EQ(Main().m_strText, blanked.c_str()); });
    script.Command(ID_EDIT_HTML_TAG_CUT);  // a second run changes nothing
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(Edit().text, blanked);
    EXPECT_TRUE(Edit().readOnly);
    // The blanking is a change (undo takes it back), though read-only mode asks nothing on Exit.
    EXPECT_EQ(MainWindow().Title(), "*Kowabi - page.txt");
    EXPECT_TRUE(seen.Boxes().empty());
}

}  // namespace
}  // namespace kowabi::testing
