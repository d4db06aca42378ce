// Source View: the current file as it lies on disk in the viewer, with CR LF line ends, and
// nothing of the main window touched.
#include <gmock/gmock.h>

#include "app_fixture.h"

namespace kowabi::testing {
namespace {

class SourceViewTest : public AppTest {
  protected:
    // Starts the program on start.txt, which then changes to `bytes`, runs Source View and
    // closes the viewer. `boxes`: the messages expected while it runs.
    void View(const std::string& bytes, const std::vector<std::string>& boxes = {}) {
        path = WriteFile("start.txt", "s=1\n").string();
        script.Then([&, bytes] {
            WriteFile("start.txt", bytes);
            before = Edit().text;
        });
        script.Command(ID_FILE_SOURCE_VIEW);
        for (const std::string& box : boxes) script.ExpectBox(box, IDOK, "kowabi", MB_OK);
        script.Command(ID_FILE_EXIT);  // the viewer's E&xit
        script.Then([&] {
            EXPECT_EQ(Main().m_strFilePath, path.c_str());
            EXPECT_EQ(Edit().text, before);
        });
        script.Command(IDOK);
        RunProgram({path});
        EXPECT_EQ(MainWindow().Title(), "Kowabi - start.txt");
    }

    std::string Shown() const {
        const recording::WindowRecord* viewer = seen.Window(IDD_TEXT_VIEW);
        return viewer ? viewer->controls.at(IDC_TEXT).text : "(no viewer)";
    }

    std::string path;
    std::string before;
};

struct ViewRow {
    const char* name;
    std::string file;
    std::string shown;
};

class SourceViewRows : public SourceViewTest, public WithRow<ViewRow> {};

const ViewRow kSourceViewRowsRows[] = {
    ViewRow{"CrLf", "a=%41\r\nb=+\r\n", "a=%41\r\nb=+\r\n"},
    ViewRow{"LfOnly", "a=%41\nb=+\n", "a=%41\r\nb=+\r\n"},
    ViewRow{"NoLineEndAtTheEnd", "a=1\nlast", "a=1\r\nlast\r\n"},
    ViewRow{"ALoneCrStays", "a\rb\n", "a\rb\r\n"},
    ViewRow{"CtrlZEndsTheFile",
            "a=1\nb\x1A"
            "c\nd\n",
            "a=1\r\nb\r\n"},
    ViewRow{"ALongLineIsOneLine", std::string(3000, 'x') + "\n", std::string(3000, 'x') + "\r\n"},
    ViewRow{"ShiftJisBytesAsTheyAre", "\x8E\x52\x93\x63\n", "\x8E\x52\x93\x63\r\n"},
    ViewRow{"AnEmptyFile", "", ""}};

KOWABI_FLOW_ROWS(SourceViewRows, ShowsTheFileUndecodedWithCrLfWhateverItsLineEnds,
                 kSourceViewRowsRows, RowName()) {
    View(GetParam().file);
    EXPECT_EQ(Shown(), GetParam().shown);
    EXPECT_TRUE(seen.Boxes().empty());
}

KOWABI_FLOW(SourceViewTest, AFileOfExactlyTheLimitIsShownWholeWithoutAMessage) {
    std::string file;
    for (int i = 0; i < 1000; ++i) file += std::string(26, 'a' + i % 26) + "\r\n";
    ASSERT_EQ(file.size(), 28000u);
    View(file);
    EXPECT_EQ(Shown(), file);
}

// The limit is looked at before each line is added: the text can pass it by the line that
// took it past, and the message comes once, only when another line follows.
KOWABI_FLOW(SourceViewTest, ALongerFileStopsAfterTheLineThatPassedTheLimit) {
    std::string file;
    for (int i = 0; i < 1001; ++i) file += std::string(26, 'a' + i % 26) + "\n";
    file += "after\nmore\n";
    View(file, {"ファイルサイズが大きいので、途中で終わります."});
    std::string expected;
    for (int i = 0; i < 1001; ++i) expected += std::string(26, 'a' + i % 26) + "\r\n";
    EXPECT_EQ(Shown(), expected);
}

KOWABI_FLOW(AppTest, SourceViewWithoutACurrentFileSaysSo) {
    script.Command(ID_FILE_SOURCE_VIEW);
    script.ExpectBox("閲覧中のファイルがありません", IDOK, "kowabi", MB_OK);
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(seen.Window(IDD_TEXT_VIEW), nullptr);
}

KOWABI_FLOW(AppTest, SourceViewAfterNewSaysThereIsNoFile) {
    const auto path = WriteFile("a.txt", "a=1\n");
    script.Command(ID_FILE_NEW);
    script.ExpectBox("新規作成しますか?", IDYES);
    script.Command(ID_FILE_SOURCE_VIEW);
    script.ExpectBox("閲覧中のファイルがありません", IDOK);
    script.Command(IDOK);
    RunProgram({path.string()});
}

KOWABI_FLOW(AppTest, SourceViewOfAFileDeletedSinceSaysItCannotBeOpened) {
    const auto path = WriteFile("gone.txt", "a=1\n");
    script.Then([&] { std::filesystem::remove(path); });
    script.Command(ID_FILE_SOURCE_VIEW);
    script.ExpectBox("ファイル [" + path.string() + "] が開けません.", IDOK, "kowabi", MB_OK);
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(seen.Window(IDD_TEXT_VIEW), nullptr);
    EXPECT_EQ(Edit().text, "a=1\r\n");
}

}  // namespace
}  // namespace kowabi::testing
