// The file commands of the whole program through the file dialogs, drops and Shift as the
// backend gives them: on Qt the real file dialogs are typed into, drops are real drag events
// and Shift a real key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace kowabi::testing {
namespace {

namespace fs = std::filesystem;

class RealDialogFlows : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        start = WriteFile("start.txt", "s=%31\n").string();
        other = WriteFile("other.txt", "o=%41+b\n").string();
    }

    // Runs the program on start.txt; the script ends with File > Exit.
    void RunOnStart() {
        script.Command(IDOK);
        RunProgram({start});
    }

    std::string start;
    std::string other;
};

KOWABI_FLOW(RealDialogFlows, ADropOfThreeLocalFilesLoadsTheFirst) {
    script.Drop({other, start, start}).Then([&] {
        EXPECT_EQ(std::string(Main().m_strFilePath), other);
        EXPECT_EQ(EditText(), "o=A b\r\n");
        EXPECT_EQ(Title(), "Kowabi - other.txt");
    });
    RunOnStart();
}

KOWABI_FLOW(RealDialogFlows, ADropWithShiftHeldAsks) {
    script.HoldShift(true).Drop({other});
    script.ExpectBox("デコードしますか?", IDNO, "読み込み方法の確認", MB_YESNOCANCEL);
    script.HoldShift(false).Then([&] {
        EXPECT_EQ(std::string(Main().m_strFilePath), other);
        EXPECT_EQ(EditText(), "o=%41+b\r\n");  // loaded plain
    });
    script.HoldShift(true).Drop({start});
    script.ExpectBox("デコードしますか?", IDCANCEL);
    script.HoldShift(false).Then([&] {
        EXPECT_EQ(std::string(Main().m_strFilePath), start);  // taken, nothing loaded
        EXPECT_EQ(EditText(), "o=%41+b\r\n");
        EXPECT_EQ(Title(), "Kowabi - other.txt");
    });
    RunOnStart();
}

// Open refuses a missing name and takes an existing one; Save (Hex) takes a new name; Over
// Write asks with the full path and writes the plain form over the hex file.
KOWABI_FLOW(RealDialogFlows, OpenSaveHexAndOverWriteThroughTheRealDialogs) {
    const std::string saved = (dir / "saved.hex").string();
    script.Command(ID_FILE_OPEN).FileRefused((dir / "missing.txt").string(), true);
    script.ChooseFile(other, true).Then([&] { EXPECT_EQ(EditText(), "o=A b\r\n"); });
    script.Command(ID_FILE_SAVE_HEX).ChooseFile(saved, false).Then([&] {
        EXPECT_EQ(ReadFile(saved), "%6F%3D%41%20%62\r\n");
        EXPECT_EQ(Title(), "Kowabi - saved.hex");
        EXPECT_EQ(Main().m_bSaveHex, 0);
    });
    script.Command(ID_FILE_OVER_WRITE);
    script.ExpectBox("[ " + saved + " ] へ上書き保存しますか？", IDYES, "上書き保存の確認",
                     MB_YESNO);
    script.Then([&] { EXPECT_EQ(ReadFile(saved), "o=A b\r\n"); });
    RunOnStart();
}

// Save to an existing file replaces it without a question of the dialog's own; Save then
// cancelled moves nothing but the caret.
KOWABI_FLOW(RealDialogFlows, SaveReplacesAnExistingFileWithoutAQuestion) {
    script.Then([] { Main().GetDlgItem(IDC_TEXT)->SetWindowText("edited\r\n100%"); });
    script.Command(ID_FILE_SAVE).ChooseFile(other, false).Then([&] {
        EXPECT_EQ(ReadFile(other), "edited\r\n100%");
        EXPECT_EQ(Title(), "Kowabi - other.txt");
    });
    script.Command(ID_FILE_SAVE).CancelFile(false).Then([&] {
        EXPECT_EQ(std::string(Main().m_strFilePath), other);
    });
    RunOnStart();
}

}  // namespace
}  // namespace kowabi::testing
