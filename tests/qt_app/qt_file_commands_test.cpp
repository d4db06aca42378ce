// The file commands of the whole program on real Qt windows (offscreen), played by the same
// scenarios as the headless flows: the real file dialogs typed into, real drops, a real Shift.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/converter_app.h"
#include "app/main_dlg.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/scenario/qt_scenario_player.h"
#include "platform/scenario.h"
#include "tests/program_home.h"
#include "tests/temp_folder.h"

namespace kowabi::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

CMainDlg& Main() {
    return *static_cast<CMainDlg*>(AfxGetMainWnd());
}

std::string EditText() {
    CString text;
    Main().GetDlgItem(IDC_TEXT)->GetWindowText(text);
    return text.str();
}

std::string Title() {
    CString title;
    Main().GetWindowText(title);
    return title.str();
}

class QtFileCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempFolder("kowabi_qt_files");
        ::setenv("HOME", dir.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        start = Put("start.txt", "s=%31\n");
        other = Put("other.txt", "o=%41+b\n");
        SetBackend(&backend);
    }
    void TearDown() override {
        SetBackend(nullptr);
        EXPECT_TRUE(script.ScriptDone()) << "steps were left when the program ended";
        EXPECT_TRUE(script.Failures().empty()) << ::testing::PrintToString(script.Failures());
        RemoveTempFolder(dir);
    }

    std::string Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }

    // Runs the program on start.txt; the script ends with File > Exit.
    void RunProgram() {
        script.Command(IDOK);
        CommandLine line({start});
        theApp.SetUp(line.argc(), line.argv());
        theApp.InitInstance();
    }

    qt::QtBackend backend;
    Scenario script;
    qt::ScenarioPlayer player{script};
    fs::path dir;
    std::string start;
    std::string other;
};

TEST_F(QtFileCommandsTest, ADropOfThreeLocalFilesLoadsTheFirst) {
    script.Drop({other, start, start}).Then([&] {
        EXPECT_EQ(std::string(Main().m_strFilePath), other);
        EXPECT_EQ(EditText(), "o=A b\r\n");
        EXPECT_EQ(Title(), "Kowabi - other.txt");
    });
    RunProgram();
}

TEST_F(QtFileCommandsTest, ADropWithShiftHeldAsks) {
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
    RunProgram();
}

// Open refuses a missing name and takes an existing one; Save (Hex) takes a new name; Over
// Write asks with the full path and writes the plain form over the hex file.
TEST_F(QtFileCommandsTest, OpenSaveHexAndOverWriteThroughTheRealDialogs) {
    const std::string saved = (dir / "saved.hex").string();
    script.Command(ID_FILE_OPEN).FileRefused((dir / "missing.txt").string(), true);
    script.ChooseFile(other, true).Then([&] { EXPECT_EQ(EditText(), "o=A b\r\n"); });
    script.Command(ID_FILE_SAVE_HEX).ChooseFile(saved, false).Then([&] {
        EXPECT_EQ(ReadBytes(saved), "%6F%3D%41%20%62\r\n");
        EXPECT_EQ(Title(), "Kowabi - saved.hex");
        EXPECT_EQ(Main().m_bSaveHex, 0);
    });
    script.Command(ID_FILE_OVER_WRITE);
    script.ExpectBox("[ " + saved + " ] へ上書き保存しますか？", IDYES, "上書き保存の確認",
                     MB_YESNO);
    script.Then([&] { EXPECT_EQ(ReadBytes(saved), "o=A b\r\n"); });
    RunProgram();
}

// Save to an existing file replaces it without a question of the dialog's own; Save then
// cancelled moves nothing but the caret.
TEST_F(QtFileCommandsTest, SaveReplacesAnExistingFileWithoutAQuestion) {
    script.Then([] { Main().GetDlgItem(IDC_TEXT)->SetWindowText("edited\r\n100%"); });
    script.Command(ID_FILE_SAVE).ChooseFile(other, false).Then([&] {
        EXPECT_EQ(ReadBytes(other), "edited\r\n100%");
        EXPECT_EQ(Title(), "Kowabi - other.txt");
    });
    script.Command(ID_FILE_SAVE).CancelFile(false).Then([&] {
        EXPECT_EQ(std::string(Main().m_strFilePath), other);
    });
    RunProgram();
}

}  // namespace
}  // namespace kowabi::testing
