// File > Next File and Previous File: the regular files of the current file's folder in
// file-manager order, each loaded decoded; a beep and nothing else at either end.
#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "platform/files/folder_neighbours.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

TEST(NaturalLess, OrdersAsAFileManager) {
    const std::vector<std::string> sorted = {"a", "a1", "A2", "a02b", "a10", "a10b", "b", "B1"};
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        EXPECT_TRUE(NaturalLess(sorted[i], sorted[i + 1])) << sorted[i] << " < " << sorted[i + 1];
        EXPECT_FALSE(NaturalLess(sorted[i + 1], sorted[i])) << sorted[i + 1];
    }
    EXPECT_TRUE(NaturalLess("A", "a"));  // equal but for case: by bytes, never both ways
    EXPECT_FALSE(NaturalLess("a", "a"));
}

class NeighbourFilesTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        folder = dir / "day";
        std::filesystem::create_directories(folder / "sub.txt");  // a folder: never a stop
        for (const char* name : {"f10.txt", "f2.txt", "f1.txt", "g.txt"}) {
            WriteFile("day/" + std::string(name), std::string("n=") + name + "\n");
        }
    }
    std::string In(const char* name) const { return (folder / name).string(); }
    // After each step: the current file's name.
    void Note() {
        script.Then([this] {
            names.push_back(std::filesystem::path(Main().m_strFilePath.str()).filename().string());
        });
    }

    std::filesystem::path folder;
    std::vector<std::string> names;
};

KOWABI_FLOW(NeighbourFilesTest, WalksTheFolderAndBack) {
    for (int command : {ID_FILE_NEXT, ID_FILE_PREVIOUS}) {
        for (int i = 0; i < 4; ++i) {
            script.Command(command);
            Note();
        }
    }
    script.Command(IDOK);
    RunProgram({In("f1.txt")});
    EXPECT_EQ(names, (std::vector<std::string>{"f2.txt", "f10.txt", "g.txt", "g.txt", "f10.txt",
                                               "f2.txt", "f1.txt", "f1.txt"}));
    EXPECT_EQ(seen.Beeps(), 2);  // once past each end
    EXPECT_EQ(Edit().text, "n=f1.txt\r\n");
    EXPECT_EQ(MainWindow().Title(), "Kowabi - f1.txt");
    EXPECT_TRUE(seen.Boxes().empty());
}

// A changed text is offered for saving first; Cancel stays on the file.
KOWABI_FLOW(NeighbourFilesTest, AsksFirstWhenTheTextChanged) {
    script.FocusControl(IDC_TEXT).Key(VK_END).Type("x");
    script.Command(ID_FILE_NEXT).ExpectBox("", IDCANCEL, kowabi::res::kCaptionSaveChanges);
    Note();
    script.Command(ID_FILE_NEXT).ExpectBox("", IDNO, kowabi::res::kCaptionSaveChanges);
    Note();
    script.Command(IDOK);
    RunProgram({In("f2.txt")});
    EXPECT_EQ(names, (std::vector<std::string>{"f2.txt", "f10.txt"}));
    EXPECT_EQ(Edit().text, "n=f10.txt\r\n");
}

// A file that cannot be read is reported and becomes the current file, shown empty under its
// own name: the window never shows one file's text while its commands write another.
KOWABI_FLOW(NeighbourFilesTest, AFileThatCannotBeReadIsShownEmptyUnderItsName) {
    // Opens as a regular file and fails at its first read, whoever runs the test.
    std::filesystem::create_symlink("/proc/self/mem", folder / "f15.txt");
    std::string titleThere;
    bool aidsThere = true;
    script.Command(ID_FILE_NEXT)
        .ExpectBox("ファイル [" + In("f15.txt") + "] が開けません.", IDOK, "kowabi", MB_OK);
    script.Then([&] {
        titleThere = Title();
        EXPECT_EQ(EditText(), "");
        aidsThere = Edit().aids.shown;
    });
    Note();
    script.Command(ID_FILE_NEXT);
    Note();
    script.Command(IDOK);
    RunProgram({In("f10.txt")});
    EXPECT_EQ(titleThere, "Kowabi - f15.txt");
    EXPECT_FALSE(aidsThere);
    EXPECT_EQ(names, (std::vector<std::string>{"f15.txt", "g.txt"}));
    EXPECT_EQ(Edit().text, "n=g.txt\r\n");
}

KOWABI_FLOW(NeighbourFilesTest, WithoutAFileOnlyBeeps) {
    script.Command(ID_FILE_NEXT).Command(ID_FILE_PREVIOUS).Command(IDOK);
    RunProgram();
    EXPECT_EQ(seen.Beeps(), 2);
    EXPECT_EQ(Edit().text, "");
}

}  // namespace
}  // namespace kowabi::testing
