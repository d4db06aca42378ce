// Quick Save and its folder: what is written where, what the run keeps (the current file, the
// quick-save folder) and what the profile keeps for the next start.
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class QuickSaveTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(dir / "in");
        std::filesystem::create_directories(dir / "out");
        std::filesystem::create_directories(dir / "chosen");
        input = WriteFile("in/form.dat", "a=%41\n").string();
        out = (dir / "out").string();
    }

    // The quick-save folder stored in the profile at start.
    void StartFolder(const std::string& folder) {
        WriteProfile("[Kowabi]\nDefaultFolder=" + folder + "\n");
    }
    const headless::WindowState* Dialog() const { return backend.Window(IDD_QUICK_SAVE); }
    std::string Field(int id) const { return Dialog()->controls.at(id).text; }

    std::string input;
    std::string out;
};

TEST_F(QuickSaveTest, NothingInTheWindowAndNoCurrentFileShowsNothing) {
    backend.Command(ID_FILE_QUICK_SAVE).Command(IDOK);
    RunProgram();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(backend.Boxes().empty());
}

TEST_F(QuickSaveTest, OkWritesIntoTheFolderAndTheCurrentFileStays) {
    StartFolder(out);
    backend.Command(ID_FILE_QUICK_SAVE);
    backend.Then([&] {
        EXPECT_EQ(Field(IDC_QUICK_SAVE_NAME), "form.dat");
        EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), out);
    });
    backend.Command(IDOK);
    backend.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, input.c_str());
        EXPECT_EQ(Main().m_strDefaultFolder, out.c_str());
        EXPECT_EQ(MainWindow().Title(), "Kowabi - form.dat");
        // Reload reads the file that was opened, not the one written.
        WriteFile("in/form.dat", "b=%42\n");
    });
    backend.Command(ID_FILE_RELOAD);
    backend.Command(IDOK);
    RunProgram({input});
    EXPECT_EQ(ReadBytes(dir / "out" / "form.dat"), "a=A\r\n");
    EXPECT_EQ(Edit().text, "b=B\r\n");
    EXPECT_EQ(Dialog()->result, IDOK);
    EXPECT_TRUE(backend.Boxes().empty());
}

// The folder and the name are joined by one separator: none is added after a folder that ends
// in '/', or in '\' as a profile written on another system may have it.
TEST_F(QuickSaveTest, TheTargetHasOneSeparator) {
    struct Case {
        std::string folder;
        std::filesystem::path written;
    };
    const Case cases[] = {
        {out + "/", dir / "out" / "form.dat"},
        {(dir / "out\\").string(), dir / "out\\form.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        StartFolder(c.folder);
        backend.Command(ID_FILE_QUICK_SAVE).Command(IDOK).Command(IDOK);
        RunProgram({input});
        EXPECT_EQ(ReadBytes(c.written), "a=A\r\n");
    }
}

TEST_F(QuickSaveTest, AnEmptyWindowWithACurrentFileWritesAnEmptyFileOverAnExistingOne) {
    StartFolder(out);
    const std::string empty = WriteFile("in/empty.dat", "").string();
    WriteFile("out/empty.dat", "old contents");
    backend.Command(ID_FILE_QUICK_SAVE).Command(IDOK).Command(IDOK);
    RunProgram({empty});
    EXPECT_EQ(ReadBytes(dir / "out" / "empty.dat"), "");
    EXPECT_TRUE(backend.Boxes().empty());  // replaced without a question
}

TEST_F(QuickSaveTest, CancelWritesNothingAndChangesNothing) {
    StartFolder(out);
    backend.Command(ID_FILE_QUICK_SAVE).Command(IDCANCEL);
    backend.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, input.c_str());
        EXPECT_EQ(Main().m_strDefaultFolder, out.c_str());
    });
    backend.Command(IDOK);
    RunProgram({input});
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "form.dat"));
    EXPECT_EQ(Dialog()->result, IDCANCEL);
}

// Browse stores the folder in the profile at once. Cancelled afterwards, the run keeps its
// own folder: the next Quick Save of the run still offers the old one, the next start the new.
TEST_F(QuickSaveTest, BrowseThenCancelKeepsTheRunsFolderButStoresTheNewOne) {
    StartFolder(out);
    const std::string chosen = (dir / "chosen").string();
    backend.Command(ID_FILE_QUICK_SAVE);
    backend.Command(IDC_QUICK_SAVE_BROWSE).ChooseFolder(chosen, "Choose Folder");
    backend.Then([&] {
        EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), chosen);
        EXPECT_THAT(ReadProfile(), ::testing::HasSubstr("DefaultFolder=" + chosen + "\n"));
    });
    backend.Command(IDCANCEL);
    backend.Then([&] { EXPECT_EQ(Main().m_strDefaultFolder, out.c_str()); });
    backend.Command(ID_FILE_QUICK_SAVE);
    backend.Then([&] { EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), out); });
    backend.Command(IDCANCEL).Command(IDOK);
    RunProgram({input});
    EXPECT_FALSE(std::filesystem::exists(dir / "chosen" / "form.dat"));
    EXPECT_THAT(backend.FolderBrowsers(), ::testing::ElementsAre("Choose Folder"));
}

TEST_F(QuickSaveTest, BrowseThenOkWritesIntoTheChosenFolderAndTheRunKeepsIt) {
    StartFolder(out);
    const std::string chosen = (dir / "chosen").string();
    backend.Command(ID_FILE_QUICK_SAVE);
    backend.Command(IDC_QUICK_SAVE_BROWSE).ChooseFolder(chosen);
    backend.Command(IDOK);
    backend.Then([&] { EXPECT_EQ(Main().m_strDefaultFolder, chosen.c_str()); });
    backend.Command(IDOK);
    RunProgram({input});
    EXPECT_EQ(ReadBytes(dir / "chosen" / "form.dat"), "a=A\r\n");
}

TEST_F(QuickSaveTest, ABrowserCancelledLeavesTheFieldAndTheProfile) {
    StartFolder(out);
    backend.Command(ID_FILE_QUICK_SAVE);
    backend.Command(IDC_QUICK_SAVE_BROWSE).CancelFolder();
    backend.Then([&] { EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), out); });
    backend.Command(IDCANCEL).Command(IDOK);
    RunProgram({input});
    EXPECT_EQ(ProfileApartFromPlace(), "[Kowabi]\nDefaultFolder=" + out + "\nReadOnly=0\n");
}

// A target that cannot be written is reported with its path; the run takes the dialog's
// folder all the same, and the current file is put back.
TEST_F(QuickSaveTest, ATargetThatCannotBeOpenedIsReportedAndTheFolderIsKept) {
    const std::string missing = (dir / "missing").string();
    StartFolder(missing);
    backend.Command(ID_FILE_QUICK_SAVE).Command(IDOK);
    backend.ExpectBox("ファイル [" + missing + "/form.dat] が開けません.", IDOK, "kowabi", MB_OK);
    backend.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, input.c_str());
        EXPECT_EQ(Main().m_strDefaultFolder, missing.c_str());
        EXPECT_EQ(MainWindow().Title(), "Kowabi - form.dat");
    });
    backend.Command(IDOK);
    RunProgram({input});
}

// With text but no current file the name is empty: the target is the folder itself.
TEST_F(QuickSaveTest, TextWithoutACurrentFileTargetsTheFolderAndFails) {
    StartFolder(out);
    backend.FocusControl(IDC_TEXT).Type("typed");
    backend.Command(ID_FILE_QUICK_SAVE);
    backend.Then([&] { EXPECT_EQ(Field(IDC_QUICK_SAVE_NAME), ""); });
    backend.Command(IDOK);
    backend.ExpectBox("ファイル [" + out + "/] が開けません.", IDOK);
    backend.Then([&] { EXPECT_TRUE(Main().m_strFilePath.IsEmpty()); });
    // The text was written nowhere: it is still a change.
    backend.Command(IDOK).ExpectBox(kowabi::res::kMsgAskSaveChangesNoFile, IDNO);
    RunProgram();
}

TEST_F(QuickSaveTest, TheFieldsDoNotTakeTyping) {
    StartFolder(out);
    backend.Command(ID_FILE_QUICK_SAVE);
    backend.FocusControl(IDC_QUICK_SAVE_NAME).Type("x");
    backend.FocusControl(IDC_QUICK_SAVE_FOLDER).Type("y");
    backend.Then([&] {
        EXPECT_EQ(Field(IDC_QUICK_SAVE_NAME), "form.dat");
        EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), out);
    });
    backend.Command(IDOK).Command(IDOK);
    RunProgram({input});
    EXPECT_EQ(ReadBytes(dir / "out" / "form.dat"), "a=A\r\n");
}

}  // namespace
}  // namespace kowabi::testing
