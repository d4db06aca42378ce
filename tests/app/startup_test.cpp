// Start-up and shut-down of the program, with and without a file.
#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "app/build_stamp.h"
#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

using kowabi::res::kCaptionSaveChanges;
using kowabi::res::kMsgAskSaveChangesNoFile;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

KOWABI_FLOW(AppTest, WithoutAFileTheWindowIsEmptyAndTitledKowabi) {
    std::string title, text = "unread";
    // The steps see the live window; MainWindow(), Edit() and seen are read after RunProgram(),
    // when they hold the record of the finished run.
    script.Then([&] {
        title = Title();
        text = EditText();
        EXPECT_TRUE(Main().m_strFilePath.IsEmpty());
        // This test writes no profile, so the folder here is what start-up falls back on, while
        // the network file has no such fallback.
        EXPECT_EQ(Main().m_strDefaultFolder, "/var/tmp/kowabi-quick");
        EXPECT_TRUE(Main().m_strNetworkFile.IsEmpty());
    });
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(title, "Kowabi");
    EXPECT_EQ(text, "");
    EXPECT_THAT(MainWindow().titles, ElementsAre("Kowabi"));
    EXPECT_EQ(Edit().text, "");
    EXPECT_FALSE(Edit().readOnly);
    EXPECT_EQ(MainWindow().result, IDOK);
    EXPECT_TRUE(seen.Boxes().empty());
    // Only the read-only mode is stored.
    EXPECT_EQ(ProfileApartFromPlace(), "[Kowabi]\nReadOnly=0\n");
}

KOWABI_FLOW(AppTest, AFormFileIsShownDecodedWithTheCaretAtTheStart) {
    // name=%8E%52%93%63 (山田), then a second field
    const auto path = WriteFile("form.txt", "name=%8E%52%93%63&note=a+b\n");
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(Edit().text, "name=\x8E\x52\x93\x63\r\nnote=a b\r\n");
    // The load ran before the window existed, so its progress titles went nowhere.
    EXPECT_THAT(MainWindow().titles, ElementsAre("Kowabi", "Kowabi - form.txt"));
    // Equal ends at 0 mean a caret before the first character with nothing selected.
    EXPECT_EQ(Edit().selStart, 0);
    EXPECT_EQ(Edit().selEnd, 0);
    EXPECT_GE(Edit().scrolls, 1);
    EXPECT_TRUE(MainWindow().acceptsDrops);
    EXPECT_EQ(MainWindow().bigIcon, MainWindow().smallIcon);
    // Two null icons would also pass the equality check above, so one of them is tested against
    // null.
    EXPECT_NE(MainWindow().bigIcon, nullptr);
}

KOWABI_FLOW(AppTest, TheOpenedFileTakesTypingAtTheCaretAndADropOnceTheWindowIsUp) {
    const auto path = WriteFile("form.txt", "name=%8E%52%93%63&note=a+b\n");
    const auto other = WriteFile("other.txt", "o=1\n");
    std::string title, typed, dropped;
    // The order matters: X goes in where the load left the caret, the drop then finds a changed
    // text and raises the question, and No lets other.txt replace it. other.txt is unchanged at
    // Exit, so no second box is queued.
    script.Then([&] { title = Title(); })
        .FocusControl(IDC_TEXT)
        .Type("X")  // where the caret is
        .Then([&] { typed = EditText(); })
        .Drop({other.string()})                    // drops are accepted once the window is up
        .ExpectBox("", IDNO, kCaptionSaveChanges)  // the typed X is dropped
        .Then([&] { dropped = Title(); })
        .Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(title, "Kowabi - form.txt");
    EXPECT_EQ(typed, "Xname=\x8E\x52\x93\x63\r\nnote=a b\r\n");
    EXPECT_EQ(dropped, "Kowabi - other.txt");
}

KOWABI_FLOW(AppTest, AMissingFileIsReportedBeforeTheWindowWhichTakesItsName) {
    const std::string path = (dir / "nowhere" / "gone.txt").string();
    std::string title, text = "unread";
    // The load fails before there is a window, so this box has to be the first entry in the
    // script.
    script.ExpectBox("ファイル [" + path + "] が開けません.", IDOK, "kowabi", MB_OK);
    script.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, path.c_str());
        title = Title();
        text = EditText();
    });
    script.Command(IDOK);
    RunProgram({path});
    EXPECT_EQ(title, "Kowabi - gone.txt");
    EXPECT_EQ(text, "");
    // ASSERT, because indexing Boxes()[0] is invalid when no box was shown. The box has no owner
    // since no window exists yet.
    ASSERT_EQ(seen.Boxes().size(), 1u);
    EXPECT_FALSE(seen.Boxes()[0].owned);
    EXPECT_EQ(Edit().text, "");
    EXPECT_EQ(MainWindow().Title(), "Kowabi - gone.txt");
}

KOWABI_FLOW(AppTest, TheFirstFileCountsAndAfterTwoDashesAFlagIsAFile) {
    const auto path = WriteFile("a.txt", "x=1\n");
    std::string title, text;
    script.Then([&] {
        title = Title();
        text = EditText();
    });
    script.Command(IDOK);
    RunProgram({path.string(), "--", "-second"});
    EXPECT_EQ(text, "x=1\r\n");
    EXPECT_EQ(title, "Kowabi - a.txt");
    EXPECT_EQ(Edit().text, "x=1\r\n");
    EXPECT_EQ(MainWindow().Title(), "Kowabi - a.txt");
}

KOWABI_FLOW(AppTest, AStoredReadOnlyOfFiveStartsReadOnlyAndIsStoredAsOne) {
    WriteProfile("; kept\n[Kowabi]\nReadOnly=5\nNetworkFile=/srv/share/clip.txt\n");
    std::optional<WindowPeer::MenuItemView> item;
    std::string text = "unread";
    script.FocusControl(IDC_TEXT).Type("typed").Then([&] {
        item = MenuItem(ID_WINDOW_READ_ONLY);
        text = EditText();
    });
    // No ExpectBox follows: the refused typing left the text unchanged, so closing asks nothing.
    script.CloseBox();
    RunProgram();
    ASSERT_TRUE(item.has_value());
    EXPECT_TRUE(item->checked);
    EXPECT_EQ(item->text, "&Read only");
    EXPECT_EQ(text, "");
    EXPECT_TRUE(Edit().readOnly);
    EXPECT_TRUE(MainWindow().menu.at(ID_WINDOW_READ_ONLY).checked);
    EXPECT_EQ(MainWindow().menu.at(ID_WINDOW_READ_ONLY).text, "&Read only");
    EXPECT_EQ(Edit().text, "");  // typing was refused
    EXPECT_EQ(ProfileApartFromPlace(),
              "; kept\n[Kowabi]\nReadOnly=1\nNetworkFile=/srv/share/clip.txt\n");
}

KOWABI_FLOW(AppTest, ReadOnlyTwiceReturnsAndTheModeInForceIsStoredOnEveryWayOut) {
    struct Case {
        const char* name;
        int toggles;
        bool closeBox;
        const char* stored;
    };
    for (const Case c :
         {Case{"twice, Exit", 2, false, "0"}, Case{"once, Exit", 1, false, "1"},
          Case{"once, close box", 1, true, "1"}, Case{"three, close box", 3, true, "1"}}) {
        SCOPED_TRACE(c.name);
        // Without this, the mode stored by one round would be the start of the next: after "once,
        // Exit" stored 1, one more toggle would end at 0.
        WriteProfile("");
        std::optional<WindowPeer::MenuItemView> item;
        std::string text;
        for (int i = 0; i < c.toggles; ++i) script.Command(ID_WINDOW_READ_ONLY);
        script.FocusControl(IDC_TEXT).Type("x").Then([&] {
            item = MenuItem(ID_WINDOW_READ_ONLY);
            text = EditText();
        });
        // The condition picks which step is queued; its value is dropped. It must come before
        // ExpectBox, since closing is what raises the question.
        c.closeBox ? script.CloseBox() : script.Command(IDOK);
        // The mode starts off, so an odd count ends read-only: 1 and 3 do, 2 does not.
        const bool readOnly = c.toggles % 2 == 1;
        if (!readOnly) script.ExpectBox(kMsgAskSaveChangesNoFile, IDNO);  // the typed x
        RunProgram();
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->checked, readOnly);
        EXPECT_EQ(text, readOnly ? "" : "x");
        EXPECT_EQ(Edit().readOnly, readOnly);
        EXPECT_EQ(MainWindow().menu.at(ID_WINDOW_READ_ONLY).checked, readOnly);
        EXPECT_EQ(Edit().text, readOnly ? "" : "x");
        EXPECT_EQ(ProfileApartFromPlace(), std::string("[Kowabi]\nReadOnly=") + c.stored + "\n");
    }
}

KOWABI_FLOW(AppTest, TheBuildStampIsSetWhenTheWindowIsInitialised) {
    // The stamp is a global, emptied first so that a value from an earlier run cannot satisfy the
    // match.
    g_strBuildStamp.Empty();
    script.Then([] {
        // MatchesRegex has to match the whole string. The class [ 1-3] allows a blank for the tens
        // of the day, so the 5th appears as two blanks and a 5 after the month.
        EXPECT_THAT(g_strBuildStamp.str(),
                    MatchesRegex("KOWABI [A-Z][a-z][a-z] [ 1-3][0-9] [0-9]{4} "
                                 "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]"));
    });
    script.Command(IDOK);
    RunProgram();
}

KOWABI_FLOW(AppTest, DisplayNamesAreTheFileNameAndExtension) {
    // Whichever of \, / and : comes last ends the folder part: "dir\sub/x.y.z" is cut at the /,
    // "C:form" at the colon, and a path ending in / has an empty name. Further dots stay in the
    // name.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\data\\form.txt", "form.txt"},
        {"C:form", "form"},
        {"/home/u/form.txt", "form.txt"},
        {"/home/u/", ""},
        {"form.txt", "form.txt"},
        {"dir\\sub/x.y.z", "x.y.z"},
        {"/home/u/\xE5\xB1\xB1.txt", "\xE5\xB1\xB1.txt"},  // 山.txt in UTF-8
    };
    // GetDisplayName is called on a dialog that was never shown, so no script or RunProgram() is
    // needed.
    CMainDlg dlg;
    for (const auto& [path, name] : cases) EXPECT_EQ(dlg.GetDisplayName(path), name) << path;
}

}  // namespace
}  // namespace kowabi::testing
