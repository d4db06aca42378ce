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
        return seen.FileDialogs().at(dialog).request.initialFolder;
    }
    std::string AutoText() const { return MainWindow().menu.at(ID_WINDOW_ENCODING_AUTO).text; }
};

KOWABI_FLOW(DesktopDefaultsTest, FileDialogsStartInTheFilesFolderElseTheLastUsedElseHome) {
    const std::string a = Folder("a"), b = Folder("b");
    WriteFile("b/start.txt", "x=1");
    WriteFile("a/other.txt", "y=2");
    // No file yet: home. Then the current file's folder, then the folder last chosen in.
    script.Command(ID_FILE_OPEN).ChooseFile(b + "/start.txt", true);
    script.Command(ID_FILE_OPEN).ChooseFile(a + "/other.txt", true);
    script.Command(ID_FILE_NEW).ExpectBox(kowabi::res::kMsgAskNew, IDYES);
    script.Command(ID_FILE_OPEN).CancelFile(true);
    script.Command(ID_FILE_SAVE).CancelFile(false);
    script.Command(IDOK);
    RunProgram();
    ASSERT_EQ(seen.FileDialogs().size(), 4u);
    EXPECT_EQ(StartedIn(0), dir.string());
    EXPECT_EQ(StartedIn(1), b);
    EXPECT_EQ(StartedIn(2), a);  // no current file after New: the last folder
    EXPECT_EQ(StartedIn(3), a);  // a cancelled dialog leaves it as it was
}

KOWABI_FLOW(DesktopDefaultsTest, SaveStartsInTheFolderOfTheFileGivenOnTheCommandLine) {
    const std::string b = Folder("b");
    WriteFile("b/start.txt", "x=1");
    script.Command(ID_FILE_SAVE).CancelFile(false);
    script.Command(IDOK);
    RunProgram({b + "/start.txt"});
    EXPECT_EQ(StartedIn(0), b);
}

// Export Table offers the current file's name as a CSV file beside it; a name typed without an
// extension gets ".csv".
KOWABI_FLOW(DesktopDefaultsTest, ExportTableOffersTheCurrentFilesNameAsCsvInItsFolder) {
    const std::string b = Folder("b");
    WriteFile("b/start.txt", "x=1");
    script.Command(ID_FILE_EXPORT_TABLE).CancelFile(false);
    script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(b + "/today", false);
    script.Command(IDOK);
    RunProgram({b + "/start.txt"});
    EXPECT_EQ(StartedIn(0), b);
    EXPECT_EQ(seen.FileDialogs().at(0).request.initialName, "start.csv");
    EXPECT_EQ(seen.FileDialogs().at(0).request.defaultExtension, "csv");
    EXPECT_TRUE(fs::exists(b + "/today.csv"));
}

KOWABI_FLOW(DesktopDefaultsTest, QuickSaveWithoutTempTakesTheDocumentsFolderElseHome) {
    ::unsetenv("TEMP");
    const std::string documents = Folder("Dokumente");
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    std::string folder;
    script.Then([&] { folder = Main().m_strDefaultFolder.str(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(folder, documents);
}

KOWABI_FLOW(DesktopDefaultsTest, QuickSaveWithoutTempOrADocumentsFolderTakesHome) {
    ::unsetenv("TEMP");
    // The documents folder named does not exist.
    fs::create_directories(dir / "config");
    std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/gone\"\n";
    std::string folder;
    script.Then([&] { folder = Main().m_strDefaultFolder.str(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(folder, dir.string());
}

KOWABI_FLOW(DesktopDefaultsTest, AStoredFolderOrTempWinsOverTheDocumentsFolder) {
    std::string folder;
    script.Then([&] { folder = Main().m_strDefaultFolder.str(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(folder, "/var/tmp/kowabi-quick");
    WriteProfile("[Kowabi]\nDefaultFolder=/srv/quick\n");
    ::unsetenv("TEMP");
    script.Then([&] { folder = Main().m_strDefaultFolder.str(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(folder, "/srv/quick");
}

KOWABI_FLOW(DesktopDefaultsTest, AutoNamesThePageFoundAtEachLoad) {
    WriteFile("utf8.txt", "t=%E5%B1%B1%E7%94%B0");
    WriteFile("sjis.txt", "t=%8ER%93c");
    std::vector<std::string> seen;
    auto note = [&] { seen.push_back(AutoText()); };
    script.Then(note);
    script.Command(ID_FILE_OPEN).ChooseFile((dir / "sjis.txt").string(), true).Then(note);
    // A page fixed by hand: Auto has found nothing to name.
    script.Command(ID_WINDOW_ENCODING_UTF8).Then(note);
    script.Command(ID_WINDOW_ENCODING_AUTO).Then(note);
    script.Command(IDOK);
    RunProgram({(dir / "utf8.txt").string()});
    EXPECT_THAT(seen, ::testing::ElementsAre("Auto (UTF-8)", "Auto (Shift-JIS)", "Auto",
                                             "Auto (Shift-JIS)"));
    EXPECT_FALSE(MainWindow().menu.at(ID_WINDOW_ENCODING_UTF8).checked);
    EXPECT_TRUE(MainWindow().menu.at(ID_WINDOW_ENCODING_AUTO).checked);
}

KOWABI_FLOW(DesktopDefaultsTest, AnEmptyWindowShowsPlainAuto) {
    std::string text;
    script.Then([&] { text = AutoText(); }).Command(IDOK);
    RunProgram();
    EXPECT_EQ(text, "Auto");
}

}  // namespace
}  // namespace kowabi::testing
