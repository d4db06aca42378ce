// Start-up and shut-down of the program on both backends, with and without a file.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

using kowabi::res::kCaptionSaveChanges;
using kowabi::res::kMsgAskSaveChangesNoFile;

using StartupFlows = AppTest;

// Script() only queues steps here; RunProgram() plays them while the window is up. The lambdas
// therefore copy what they see into locals, which are compared once the program has ended.
KOWABI_FLOW(StartupFlows, WithoutAFileTheWindowIsEmptyAndTitledKowabi) {
    // text starts as "unread" so that the later check for "" also fails if the step never ran.
    std::string title, text = "unread";
    Script().Then([&] {
        title = Title();
        text = EditText();
        EXPECT_TRUE(Main().m_strFilePath.IsEmpty());
    });
    Script().Command(IDOK);
    RunProgram();
    EXPECT_EQ(title, "Kowabi");
    EXPECT_EQ(text, "");
    // Only the read-only mode is stored.
    EXPECT_EQ(ProfileApartFromPlace(), "[Kowabi]\nReadOnly=0\n");
}

KOWABI_FLOW(StartupFlows, AFormFileIsShownDecodedWithTheCaretAtTheStart) {
    // name=%8E%52%93%63 (山田), then a second field
    const auto path = WriteFile("form.txt", "name=%8E%52%93%63&note=a+b\n");
    const auto other = WriteFile("other.txt", "o=1\n");
    std::string title, typed, dropped;
    Script()
        .Then([&] { title = Title(); })
        .FocusControl(IDC_TEXT)
        .Type("X")  // where the caret is
        .Then([&] { typed = EditText(); })
        .Drop({other.string()})                    // drops are accepted once the window is up
        .ExpectBox("", IDNO, kCaptionSaveChanges)  // the typed X is dropped
        .Then([&] { dropped = Title(); })
        .Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(title, "Kowabi - form.txt");
    // The X in front of "name" shows that the caret stood at offset 0. The %XX codes became bytes,
    // & and the final \n became CR LF, and + became a blank.
    EXPECT_EQ(typed, "Xname=\x8E\x52\x93\x63\r\nnote=a b\r\n");
    EXPECT_EQ(dropped, "Kowabi - other.txt");
}

KOWABI_FLOW(StartupFlows, AMissingFileIsReportedBeforeTheWindowWhichTakesItsName) {
    const std::string path = (dir / "nowhere" / "gone.txt").string();
    std::string title, text = "unread";
    // Queued ahead of the first window step because the load fails before the window opens; the
    // script must meet the box in that order.
    Script().ExpectBox("ファイル [" + path + "] が開けません.", IDOK, "kowabi", MB_OK);
    Script().Then([&] {
        // The path stays the document's path though nothing could be read from it, so the title
        // names the file over an empty edit.
        EXPECT_EQ(Main().m_strFilePath, path.c_str());
        title = Title();
        text = EditText();
    });
    Script().Command(IDOK);
    RunProgram({path});
    EXPECT_EQ(title, "Kowabi - gone.txt");
    EXPECT_EQ(text, "");
}

KOWABI_FLOW(StartupFlows, TheFirstFileCountsAndAfterTwoDashesAFlagIsAFile) {
    const auto path = WriteFile("a.txt", "x=1\n");
    std::string title, text;
    Script().Then([&] {
        title = Title();
        text = EditText();
    });
    Script().Command(IDOK);
    // The first argument is opened. After "--" the leading dash no longer makes "-second" a flag,
    // so it is a second file and is passed over.
    RunProgram({path.string(), "--", "-second"});
    EXPECT_EQ(text, "x=1\r\n");
    EXPECT_EQ(title, "Kowabi - a.txt");
}

KOWABI_FLOW(StartupFlows, AStoredReadOnlyOfFiveStartsReadOnlyAndIsStoredAsOne) {
    // 5 counts as on and is written back as 1; the comment line and NetworkFile must come through
    // the rewrite unchanged.
    WriteProfile("; kept\n[Kowabi]\nReadOnly=5\nNetworkFile=/srv/share/clip.txt\n");
    std::optional<WindowPeer::MenuItemView> item;
    std::string text = "unread";
    Script().FocusControl(IDC_TEXT).Type("typed").Then([&] {
        item = MenuItem(ID_WINDOW_READ_ONLY);
        text = EditText();
    });
    Script().CloseBox();
    RunProgram();
    ASSERT_TRUE(item.has_value());
    EXPECT_TRUE(item->checked);
    EXPECT_EQ(item->text, "&Read only");
    EXPECT_EQ(text, "");  // typing was refused
    EXPECT_EQ(ProfileApartFromPlace(),
              "; kept\n[Kowabi]\nReadOnly=1\nNetworkFile=/srv/share/clip.txt\n");
}

KOWABI_FLOW(StartupFlows, ReadOnlyTogglesAndTheModeInForceIsStoredOnEveryWayOut) {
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
        // Each round needs an empty profile: "once, Exit" stores 1, and a single toggle from there
        // would leave the next round writable.
        WriteProfile("");
        std::optional<WindowPeer::MenuItemView> item;
        std::string text;
        for (int i = 0; i < c.toggles; ++i) Script().Command(ID_WINDOW_READ_ONLY);
        Script().FocusControl(IDC_TEXT).Type("x").Then([&] {
            item = MenuItem(ID_WINDOW_READ_ONLY);
            text = EditText();
        });
        c.closeBox ? Script().CloseBox() : Script().Command(IDOK);
        const bool readOnly = c.toggles % 2 == 1;
        // With 2 toggles the mode is off again, x lands in the edit and closing asks about it;
        // with 1 or 3 the typing is refused and no box may be queued.
        if (!readOnly) Script().ExpectBox(kMsgAskSaveChangesNoFile, IDNO);  // the typed x
        RunProgram();
        ASSERT_TRUE(item.has_value());
        EXPECT_EQ(item->checked, readOnly);
        EXPECT_EQ(text, readOnly ? "" : "x");
        EXPECT_EQ(ProfileApartFromPlace(), std::string("[Kowabi]\nReadOnly=") + c.stored + "\n");
    }
}

}  // namespace
}  // namespace kowabi::testing
