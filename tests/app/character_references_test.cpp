// Window > Character references on a Shift-JIS submission that holds what a browser writes
// for characters the page cannot hold: shown as the characters by default, as the text when
// turned off, stored in the profile, and the bytes the same whichever way they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "res/resource_ids.h"

namespace kowabi::testing {
namespace {

// n=&#134071;野家 as a browser sends it from a Shift-JIS page.
constexpr char kForm[] = "n=%26%23134071%3B%96%EC%89%C6\n";
constexpr char kBytes[] = "n=&#134071;\x96\xEC\x89\xC6\r\n";

class ReferencesTest : public AppTest {};

KOWABI_FLOW(ReferencesTest, ShowAsTheCharactersByDefaultAndAsTextWhenTurnedOff) {
    const auto path = WriteFile("form.txt", kForm);
    std::u16string on, off;
    bool checkedOn = false, checkedOff = true;
    script.Then([&] {
        on = stage.ShownText(IDD_MAIN, IDC_TEXT).value_or(u"(no edit)");
        checkedOn = MainWindow().menu.at(ID_WINDOW_REFERENCES).checked;
    });
    script.Command(ID_WINDOW_REFERENCES);
    script.Then([&] {
        off = stage.ShownText(IDD_MAIN, IDC_TEXT).value_or(u"(no edit)");
        checkedOff = MainWindow().menu.at(ID_WINDOW_REFERENCES).checked;
    });
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(on, u"n=\U00020BB7野家\n");
    EXPECT_TRUE(checkedOn);
    EXPECT_EQ(off, u"n=&#134071;野家\n");
    EXPECT_FALSE(checkedOff);
    EXPECT_NE(ReadProfile().find("References=0"), std::string::npos) << ReadProfile();
}

KOWABI_FLOW(ReferencesTest, TheStoredChoiceHoldsAtTheNextStart) {
    const auto path = WriteFile("form.txt", kForm);
    WriteProfile("[Kowabi]\nReferences=0\n");
    std::u16string shown;
    script.Then([&] { shown = stage.ShownText(IDD_MAIN, IDC_TEXT).value_or(u"(no edit)"); });
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(shown, u"n=&#134071;野家\n");
}

KOWABI_FLOW(ReferencesTest, OverWriteKeepsTheBytesWhicheverWayTheyShow) {
    const auto path = WriteFile("form.txt", kForm);
    script.Command(ID_FILE_OVER_WRITE);
    script.ExpectBox("[ " + path.string() + " ] へ上書き保存しますか？", IDYES, "上書き保存の確認",
                     MB_YESNO);
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(ReadFile(path), kBytes);
}

KOWABI_FLOW(ReferencesTest, TheSourceViewShowsThemAsTheWindowDoes) {
    const auto path = WriteFile("form.txt", "n=&#128512;\n");
    std::u16string shown;
    script.Command(ID_FILE_SOURCE_VIEW);
    script.Then([&] { shown = stage.ShownText(IDD_TEXT_VIEW, IDC_TEXT).value_or(u"(no viewer)"); });
    script.Command(IDOK).Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(shown, u"n=\U0001F600\n");
}

// 𠮷 typed into a Shift-JIS document and saved as a reference reads back as 𠮷.
KOWABI_FLOW(ReferencesTest, ACharacterSavedAsAReferenceReadsBackAsItself) {
    const auto path = WriteFile("form.txt", "n=1\n");
    script.Then([&] { stage.PutTextOnClipboard(u"\U00020BB7"); });
    script.FocusControl(IDC_TEXT).Key(VK_END).Type("\x16");
    script.Command(ID_FILE_OVER_WRITE);
    script.ExpectBox("[ " + path.string() + " ] へ上書き保存しますか？", IDYES, "上書き保存の確認",
                     MB_YESNO);
    script.ExpectBox("", IDYES, "書けない文字の確認");
    // Reload reads the file as a plain text now: No to the decoding question.
    script.HoldShift(true).Command(ID_FILE_RELOAD);
    script.ExpectBox("デコードしますか?", IDNO, "読み込み方法の確認");
    script.HoldShift(false);
    std::u16string shown;
    script.Then([&] { shown = stage.ShownText(IDD_MAIN, IDC_TEXT).value_or(u"(no edit)"); });
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(ReadFile(path), "n=1&#134071;\r\n");
    EXPECT_EQ(shown, u"n=1\U00020BB7\n");
}

}  // namespace
}  // namespace kowabi::testing
