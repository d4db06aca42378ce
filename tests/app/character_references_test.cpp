// Window > Character references on a Shift-JIS submission that holds what a browser writes
// for characters the page cannot hold: shown as the characters by default, as the text when
// turned off, stored in the profile, and the bytes the same whichever way they show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app_fixture.h"
#include "platform/codec/edit_units.h"
#include "res/resource_ids.h"

namespace kowabi::testing {
namespace {

// n=&#134071;野家 as a browser sends it from a Shift-JIS page.
constexpr char kForm[] = "n=%26%23134071%3B%96%EC%89%C6\n";
constexpr char kBytes[] = "n=&#134071;\x96\xEC\x89\xC6\r\n";

std::u16string Shown(const headless::ControlState& edit) {
    return codec::CleanText(edit.document->Codec(), edit.document->Text());
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ReferencesTest : public AppTest {};

TEST_F(ReferencesTest, ShowAsTheCharactersByDefaultAndAsTextWhenTurnedOff) {
    const auto path = WriteFile("form.txt", kForm);
    std::u16string on, off;
    bool checkedOn = false, checkedOff = true;
    backend.Then([&] {
        on = Shown(Edit());
        checkedOn = MainWindow().menu.at(ID_WINDOW_REFERENCES).checked;
    });
    backend.Command(ID_WINDOW_REFERENCES);
    backend.Then([&] {
        off = Shown(Edit());
        checkedOff = MainWindow().menu.at(ID_WINDOW_REFERENCES).checked;
    });
    backend.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(on, u"n=\U00020BB7野家\n");
    EXPECT_TRUE(checkedOn);
    EXPECT_EQ(off, u"n=&#134071;野家\n");
    EXPECT_FALSE(checkedOff);
    EXPECT_NE(ReadProfile().find("References=0"), std::string::npos) << ReadProfile();
}

TEST_F(ReferencesTest, TheStoredChoiceHoldsAtTheNextStart) {
    const auto path = WriteFile("form.txt", kForm);
    WriteProfile("[Kowabi]\nReferences=0\n");
    std::u16string shown;
    backend.Then([&] { shown = Shown(Edit()); });
    backend.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(shown, u"n=&#134071;野家\n");
}

TEST_F(ReferencesTest, OverWriteKeepsTheBytesWhicheverWayTheyShow) {
    const auto path = WriteFile("form.txt", kForm);
    backend.Command(ID_FILE_OVER_WRITE);
    backend.ExpectBox("[ " + path.string() + " ] へ上書き保存しますか？", IDYES, "上書き保存の確認",
                      MB_YESNO);
    backend.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(ReadBytes(path), kBytes);
}

TEST_F(ReferencesTest, TheSourceViewShowsThemAsTheWindowDoes) {
    const auto path = WriteFile("form.txt", "n=&#128512;\n");
    std::u16string shown;
    backend.Command(ID_FILE_SOURCE_VIEW);
    backend.Then([&] {
        const headless::WindowState* viewer = backend.Window(IDD_TEXT_VIEW);
        if (viewer != nullptr) shown = Shown(viewer->controls.at(IDC_TEXT));
    });
    backend.Command(IDOK).Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(shown, u"n=\U0001F600\n");
}

// 𠮷 typed into a Shift-JIS document and saved as a reference reads back as 𠮷.
TEST_F(ReferencesTest, ACharacterSavedAsAReferenceReadsBackAsItself) {
    const auto path = WriteFile("form.txt", "n=1\n");
    backend.Then([&] { backend.EditClipboardState() = {u"\U00020BB7", "", 0}; });
    backend.FocusControl(IDC_TEXT).Key(VK_END).Type("\x16");
    backend.Command(ID_FILE_OVER_WRITE);
    backend.ExpectBox("[ " + path.string() + " ] へ上書き保存しますか？", IDYES, "上書き保存の確認",
                      MB_YESNO);
    backend.ExpectBox("", IDYES, "書けない文字の確認");
    // Reload reads the file as a plain text now: No to the decoding question.
    backend.HoldShift(true).Command(ID_FILE_RELOAD);
    backend.ExpectBox("デコードしますか?", IDNO, "読み込み方法の確認");
    backend.HoldShift(false);
    std::u16string shown;
    backend.Then([&] { shown = Shown(Edit()); });
    backend.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(ReadBytes(path), "n=1&#134071;\r\n");
    EXPECT_EQ(shown, u"n=1\U00020BB7\n");
}

}  // namespace
}  // namespace kowabi::testing
