// Quick Save and its folder: what is written where, what the run keeps (the current file, the
// quick-save folder) and what the profile keeps for the next start.
#include <gmock/gmock.h>

#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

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
    const recording::WindowRecord* Dialog() const { return seen.Window(IDD_QUICK_SAVE); }
    std::string Field(int id) const { return Dialog()->controls.at(id).text; }

    std::string input;
    std::string out;
};

KOWABI_FLOW(QuickSaveTest, NothingInTheWindowAndNoCurrentFileShowsNothing) {
    script.Command(ID_FILE_QUICK_SAVE).Command(IDOK);
    RunProgram();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(seen.Boxes().empty());
}

KOWABI_FLOW(QuickSaveTest, OkWritesIntoTheFolderAndTheCurrentFileStays) {
    StartFolder(out);
    script.Command(ID_FILE_QUICK_SAVE);
    script.Then([&] {
        EXPECT_EQ(Field(IDC_QUICK_SAVE_NAME), "form.dat");
        EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), out);
    });
    script.Command(IDOK);
    script.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, input.c_str());
        EXPECT_EQ(Main().m_strDefaultFolder, out.c_str());
        EXPECT_EQ(MainWindow().Title(), "Kowabi - form.dat");
        // Reload reads the file that was opened, not the one written.
        WriteFile("in/form.dat", "b=%42\n");
    });
    script.Command(ID_FILE_RELOAD);
    script.Command(IDOK);
    RunProgram({input});
    EXPECT_EQ(ReadFile(dir / "out" / "form.dat"), "a=A\r\n");
    EXPECT_EQ(Edit().text, "b=B\r\n");
    EXPECT_EQ(Dialog()->result, IDOK);
    EXPECT_TRUE(seen.Boxes().empty());
}

// The folder and the name are joined by one separator: none is added after a folder that ends
// in '/', or in '\' as a profile written on another system may have it.
KOWABI_FLOW(QuickSaveTest, TheTargetHasOneSeparator) {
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
        script.Command(ID_FILE_QUICK_SAVE).Command(IDOK).Command(IDOK);
        RunProgram({input});
        EXPECT_EQ(ReadFile(c.written), "a=A\r\n");
    }
}

KOWABI_FLOW(QuickSaveTest, AnEmptyWindowWithACurrentFileWritesAnEmptyFileOverAnExistingOne) {
    StartFolder(out);
    const std::string empty = WriteFile("in/empty.dat", "").string();
    WriteFile("out/empty.dat", "old contents");
    script.Command(ID_FILE_QUICK_SAVE).Command(IDOK).Command(IDOK);
    RunProgram({empty});
    EXPECT_EQ(ReadFile(dir / "out" / "empty.dat"), "");
    EXPECT_TRUE(seen.Boxes().empty());  // replaced without a question
}

KOWABI_FLOW(QuickSaveTest, CancelWritesNothingAndChangesNothing) {
    StartFolder(out);
    script.Command(ID_FILE_QUICK_SAVE).Command(IDCANCEL);
    script.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, input.c_str());
        EXPECT_EQ(Main().m_strDefaultFolder, out.c_str());
    });
    script.Command(IDOK);
    RunProgram({input});
    EXPECT_FALSE(std::filesystem::exists(dir / "out" / "form.dat"));
    EXPECT_EQ(Dialog()->result, IDCANCEL);
}

// Browse stores the folder in the profile at once. Cancelled afterwards, the run keeps its
// own folder: the next Quick Save of the run still offers the old one, the next start the new.
KOWABI_FLOW(QuickSaveTest, BrowseThenCancelKeepsTheRunsFolderButStoresTheNewOne) {
    StartFolder(out);
    const std::string chosen = (dir / "chosen").string();
    script.Command(ID_FILE_QUICK_SAVE);
    script.Command(IDC_QUICK_SAVE_BROWSE).ChooseFolder(chosen, "Choose Folder");
    script.Then([&] {
        EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), chosen);
        EXPECT_THAT(ReadProfile(), ::testing::HasSubstr("DefaultFolder=" + chosen + "\n"));
    });
    script.Command(IDCANCEL);
    script.Then([&] { EXPECT_EQ(Main().m_strDefaultFolder, out.c_str()); });
    script.Command(ID_FILE_QUICK_SAVE);
    script.Then([&] { EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), out); });
    script.Command(IDCANCEL).Command(IDOK);
    RunProgram({input});
    EXPECT_FALSE(std::filesystem::exists(dir / "chosen" / "form.dat"));
    EXPECT_THAT(seen.FolderBrowsers(), ::testing::ElementsAre("Choose Folder"));
}

KOWABI_FLOW(QuickSaveTest, BrowseThenOkWritesIntoTheChosenFolderAndTheRunKeepsIt) {
    StartFolder(out);
    const std::string chosen = (dir / "chosen").string();
    script.Command(ID_FILE_QUICK_SAVE);
    script.Command(IDC_QUICK_SAVE_BROWSE).ChooseFolder(chosen);
    script.Command(IDOK);
    script.Then([&] { EXPECT_EQ(Main().m_strDefaultFolder, chosen.c_str()); });
    script.Command(IDOK);
    RunProgram({input});
    EXPECT_EQ(ReadFile(dir / "chosen" / "form.dat"), "a=A\r\n");
}

// Browse opens in the folder the box shows, not in the current file's: the quick-save folder
// at first, then the one chosen.
KOWABI_FLOW(QuickSaveTest, BrowseOpensInTheFolderTheBoxShows) {
    StartFolder(out);
    const std::string chosen = (dir / "chosen").string();
    script.Command(ID_FILE_QUICK_SAVE);
    script.Command(IDC_QUICK_SAVE_BROWSE).ChooseFolder(chosen, "Choose Folder", out);
    script.Command(IDC_QUICK_SAVE_BROWSE).CancelFolder("Choose Folder", chosen);
    script.Command(IDCANCEL).Command(IDOK);
    RunProgram({input});
    ASSERT_EQ(seen.FolderBrowserRecords().size(), 2u);
    EXPECT_EQ(seen.FolderBrowserRecords()[0].startFolder, out);
}

KOWABI_FLOW(QuickSaveTest, ABrowserCancelledLeavesTheFieldAndTheProfile) {
    StartFolder(out);
    script.Command(ID_FILE_QUICK_SAVE);
    script.Command(IDC_QUICK_SAVE_BROWSE).CancelFolder();
    script.Then([&] { EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), out); });
    script.Command(IDCANCEL).Command(IDOK);
    RunProgram({input});
    EXPECT_EQ(ProfileApartFromPlace(), "[Kowabi]\nDefaultFolder=" + out + "\nReadOnly=0\n");
}

// A target that cannot be written is reported with its path; the run takes the dialog's
// folder all the same, and the current file is put back.
KOWABI_FLOW(QuickSaveTest, ATargetThatCannotBeOpenedIsReportedAndTheFolderIsKept) {
    const std::string missing = (dir / "missing").string();
    StartFolder(missing);
    script.Command(ID_FILE_QUICK_SAVE).Command(IDOK);
    script.ExpectBox("ファイル [" + missing + "/form.dat] が開けません.", IDOK, "kowabi", MB_OK);
    script.Then([&] {
        EXPECT_EQ(Main().m_strFilePath, input.c_str());
        EXPECT_EQ(Main().m_strDefaultFolder, missing.c_str());
        EXPECT_EQ(MainWindow().Title(), "Kowabi - form.dat");
    });
    script.Command(IDOK);
    RunProgram({input});
}

// With text but no current file the name is empty: the target is the folder itself.
KOWABI_FLOW(QuickSaveTest, TextWithoutACurrentFileTargetsTheFolderAndFails) {
    StartFolder(out);
    script.FocusControl(IDC_TEXT).Type("typed");
    script.Command(ID_FILE_QUICK_SAVE);
    script.Then([&] { EXPECT_EQ(Field(IDC_QUICK_SAVE_NAME), ""); });
    script.Command(IDOK);
    script.ExpectBox("ファイル [" + out + "/] が開けません.", IDOK);
    script.Then([&] { EXPECT_TRUE(Main().m_strFilePath.IsEmpty()); });
    // The text was written nowhere: it is still a change.
    script.Command(IDOK).ExpectBox(kowabi::res::kMsgAskSaveChangesNoFile, IDNO);
    RunProgram();
}

KOWABI_FLOW(QuickSaveTest, TheFieldsDoNotTakeTyping) {
    StartFolder(out);
    script.Command(ID_FILE_QUICK_SAVE);
    script.FocusControl(IDC_QUICK_SAVE_NAME).Type("x");
    script.FocusControl(IDC_QUICK_SAVE_FOLDER).Type("y");
    script.Then([&] {
        EXPECT_EQ(Field(IDC_QUICK_SAVE_NAME), "form.dat");
        EXPECT_EQ(Field(IDC_QUICK_SAVE_FOLDER), out);
    });
    script.Command(IDOK).Command(IDOK);
    RunProgram({input});
    EXPECT_EQ(ReadFile(dir / "out" / "form.dat"), "a=A\r\n");
}

}  // namespace
}  // namespace kowabi::testing
