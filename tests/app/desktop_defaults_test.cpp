// Where the program starts looking on a desktop: the file dialogs' folder, Quick Save's folder
// with no TEMP, and Window > Encoding > Auto naming the code page it found.
#include <gmock/gmock.h>

#include <cstdlib>  // unsetenv
#include <filesystem>
#include <fstream>

#include "app_fixture.h"
#include "res/messages.h"
#include "res/resource_ids.h"

namespace kowabi::testing {
namespace {

namespace fs = std::filesystem;

class DesktopDefaultsTest : public AppTest {
  protected:
    std::string Folder(const std::string& name) {
        fs::create_directories(dir / name);
        return (dir / name).string();
    }
    std::string StartedIn(size_t dialog) const {
        return backend.FileDialogs().at(dialog).request.initialFolder;
    }
    std::string AutoText() const { return MainWindow().menu.at(ID_WINDOW_ENCODING_AUTO).text; }
};

TEST_F(DesktopDefaultsTest, FileDialogsStartInTheFilesFolderElseTheLastUsedElseHome) {
    const std::string a = Folder("a"), b = Folder("b");
    WriteFile("b/start.txt", "x=1");
    WriteFile("a/other.txt", "y=2");
    // No file yet: home. Then the current file's folder, then the folder last chosen in.
    backend.Command(ID_FILE_OPEN).ChooseFile(b + "/start.txt", true);
    backend.Command(ID_FILE_OPEN).ChooseFile(a + "/other.txt", true);
    backend.Command(ID_FILE_NEW).ExpectBox(kowabi::res::kMsgAskNew, IDYES);
    backend.Command(ID_FILE_OPEN).CancelFile(true);
    backend.Command(ID_FILE_SAVE).CancelFile(false);
    backend.Command(IDOK);
    RunProgram();
    ASSERT_EQ(backend.FileDialogs().size(), 4u);
    EXPECT_EQ(StartedIn(0), dir.string());
    EXPECT_EQ(StartedIn(1), b);
    EXPECT_EQ(StartedIn(2), a);  // no current file after New: the last folder
    EXPECT_EQ(StartedIn(3), a);  // a cancelled dialog leaves it as it was
}

TEST_F(DesktopDefaultsTest, SaveStartsInTheFolderOfTheFileGivenOnTheCommandLine) {
    const std::string b = Folder("b");
    WriteFile("b/start.txt", "x=1");
    backend.Command(ID_FILE_SAVE).CancelFile(false);
    backend.Command(IDOK);
    RunProgram({b + "/start.txt"});
    EXPECT_EQ(StartedIn(0), b);
}

TEST_F(DesktopDefaultsTest, QuickSaveWithoutTempTakesTheDocumentsFolderElseHome) {
    ::unsetenv("TEMP");
    const std::string documents = Folder("Dokumente");
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    std::string folder;
    backend.Then([&] { folder = Main().m_strDefaultFolder.str(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(folder, documents);
}

TEST_F(DesktopDefaultsTest, QuickSaveWithoutTempOrADocumentsFolderTakesHome) {
    ::unsetenv("TEMP");
    // The documents folder named does not exist.
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/gone\"\n";
    std::string folder;
    backend.Then([&] { folder = Main().m_strDefaultFolder.str(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(folder, dir.string());
}

TEST_F(DesktopDefaultsTest, AStoredFolderOrTempWinsOverTheDocumentsFolder) {
    std::string folder;
    backend.Then([&] { folder = Main().m_strDefaultFolder.str(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(folder, "/var/tmp/kowabi-quick");
    WriteProfile("[Kowabi]\nDefaultFolder=/srv/quick\n");
    ::unsetenv("TEMP");
    backend.Then([&] { folder = Main().m_strDefaultFolder.str(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(folder, "/srv/quick");
}

TEST_F(DesktopDefaultsTest, AutoNamesThePageFoundAtEachLoad) {
    WriteFile("utf8.txt", "t=%E5%B1%B1%E7%94%B0");
    WriteFile("sjis.txt", "t=%8ER%93c");
    std::vector<std::string> seen;
    auto note = [&] { seen.push_back(AutoText()); };
    backend.Then(note);
    backend.Command(ID_FILE_OPEN).ChooseFile((dir / "sjis.txt").string(), true).Then(note);
    // A page fixed by hand: Auto has found nothing to name.
    backend.Command(ID_WINDOW_ENCODING_UTF8).Then(note);
    backend.Command(ID_WINDOW_ENCODING_AUTO).Then(note);
    backend.Command(IDOK);
    RunProgram({(dir / "utf8.txt").string()});
    EXPECT_THAT(seen, ::testing::ElementsAre("Auto (UTF-8)", "Auto (Shift-JIS)", "Auto",
                                             "Auto (Shift-JIS)"));
    EXPECT_FALSE(MainWindow().menu.at(ID_WINDOW_ENCODING_UTF8).checked);
    EXPECT_TRUE(MainWindow().menu.at(ID_WINDOW_ENCODING_AUTO).checked);
}

TEST_F(DesktopDefaultsTest, AnEmptyWindowShowsPlainAuto) {
    std::string text;
    backend.Then([&] { text = AutoText(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(text, "Auto");
}

}  // namespace
}  // namespace kowabi::testing
