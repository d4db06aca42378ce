// File > Export Table as the user runs it: the document's table written as CSV through the save
// dialog and the checked writer, the document and its file left as they were.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app_fixture.h"

namespace kowabi::testing {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Three Shift-JIS submissions of one form, a check box ticked twice in the second.
constexpr char kForm[] =
    "name=%93%FA%96%7B&c=1\n"
    "name=%8C%EA&c=1&c=2&note=a%2Cb\n"
    "name=x\n";
constexpr char kTable[] =
    "\xEF\xBB\xBFname,c,note\r\n"
    "\xE6\x97\xA5\xE6\x9C\xAC,1,\r\n"
    "\xE8\xAA\x9E,\"1\n2\",\"a,b\"\r\n"
    "x,,\r\n";

class ExportTableTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        form = WriteFile("form.txt", kForm).string();
        target = (dir / "table.csv").string();
    }
    // Runs the program on form.txt, `steps` between load and exit; the current file after.
    void Run(const std::function<void()>& steps) {
        steps();
        script.Then([this] { path = static_cast<const char*>(Main().m_strFilePath); });
        script.Command(IDOK);
        RunProgram({form});
    }

    std::string form;
    std::string target;
    std::string path;
};

KOWABI_FLOW(ExportTableTest, WritesTheDocumentsTableWithAByteOrderMark) {
    Run([&] { script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(target, false); });
    EXPECT_EQ(ReadBytes(target), kTable);
    EXPECT_EQ(path, form);  // the document's file stays current
    EXPECT_EQ(MainWindow().Title(), "Kowabi - form.txt");
    EXPECT_EQ(ReadBytes(form), kForm);
}

// The window's text is the source: an edit shows in the table, and a reference a browser made
// for a character Shift-JIS cannot hold comes out as that character.
KOWABI_FLOW(ExportTableTest, TakesTheEditedText) {
    Run([&] {
        script.Then([] {
            Main().GetDlgItem(IDC_TEXT)->SetWindowText(
                "name=\x93\xFA\r\nc=3\r\nname=&#134071;\r\n");
        });
        script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(target, false);
    });
    EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBFname,c\r\n\xE6\x97\xA5,3\r\n\xF0\xA0\xAE\xB7,\r\n");
}

// A form whose first field is a check box: its name comes again within one submission, so
// rows end where the file's lines ended, as the load found them, and follow the lines edited.
KOWABI_FLOW(ExportTableTest, RowsEndWhereTheLoadFoundTheSubmissionsEnd) {
    form = WriteFile("boxes.txt", "opt=a&opt=b&name=x\nopt=c&name=y\n").string();
    Run([&] { script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(target, false); });
    EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBFopt,name\r\n\"a\nb\",x\r\nc,y\r\n");
}

// A text area's value with line breaks in it is one cell, its lines no fields of their own.
KOWABI_FLOW(ExportTableTest, AValueWithLineBreaksStaysOneCell) {
    form = WriteFile("area.txt", "msg=Hi%0D%0Ax=y%0D%0A&name=a\nmsg=b&name=c\n").string();
    Run([&] { script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(target, false); });
    EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBFmsg,name\r\n\"Hi\r\nx=y\r\n\",a\r\nb,c\r\n");
}

// A line typed above moves the ends; a character Shift-JIS cannot hold, written as its
// reference for the table, moves them no less.
KOWABI_FLOW(ExportTableTest, RowEndsFollowTheEdits) {
    form = WriteFile("boxes.txt", "opt=a&opt=b&name=x\nopt=c&name=y\n").string();
    script.Then([this] { stage.PutTextOnClipboard(u"\U0001F600"); });
    script.FocusControl(IDC_TEXT).Type("opt=\x16\r\n");  // 😀 pasted
    script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(target, false);
    script.Command(IDOK).ExpectBox("", IDNO);  // the changes are not kept
    RunProgram({form});
    EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBFopt,name\r\n\"\xF0\x9F\x98\x80\na\nb\",x\r\nc,y\r\n");
}

// A join taken back gives back the text as it was loaded, and its rows: undo brings back the
// submission end the join took.
KOWABI_FLOW(ExportTableTest, AJoinTakenBackKeepsTheRows) {
    form = WriteFile("two.txt", "a=1\nb=2\n").string();
    script.FocusControl(IDC_TEXT);
    for (int i = 0; i < 4; ++i) script.Key(VK_RIGHT);  // the start of "b=2"
    script.Key(VK_BACK).Type("\x1A");
    script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(target, false);
    script.Command(IDOK);
    RunProgram({form});
    EXPECT_EQ(Edit().text, "a=1\r\nb=2\r\n");
    EXPECT_EQ(ReadBytes(target),
              "\xEF\xBB\xBF"
              "a,b\r\n1,\r\n,2\r\n");
}

// A day's file of UTF-8 and Shift-JIS submissions: the window shows it in one page, the table
// reads each submission in its own, as kowabi-decode --csv does.
KOWABI_FLOW(ExportTableTest, EachSubmissionInItsOwnCharset) {
    form = WriteFile("mixed.txt", "_charset_=UTF-8&n=%E5%B1%B1\nn=%8ER\n").string();
    Run([&] { script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(target, false); });
    EXPECT_EQ(ReadBytes(target),
              "\xEF\xBB\xBF_charset_,n\r\nUTF-8,\xE5\xB1\xB1\r\n,\xE5\xB1\xB1\r\n");
}

KOWABI_FLOW(ExportTableTest, CancelledWritesNothing) {
    Run([&] { script.Command(ID_FILE_EXPORT_TABLE).CancelFile(); });
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(seen.Boxes().empty());
}

// A target that cannot be opened gets the savers' message with its full path; the current
// file stays the document's.
KOWABI_FLOW(ExportTableTest, ATargetThatCannotBeOpenedIsReported) {
    const std::string fifo = (dir / "pipe.csv").string();  // a name without one gets ".csv"
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    Run([&] {
        script.Command(ID_FILE_EXPORT_TABLE).ChooseFile(fifo, false);
        script.ExpectBox("ファイル [" + fifo + "] が開けません.", IDOK, "kowabi", MB_OK);
    });
    EXPECT_EQ(path, form);
}

}  // namespace
}  // namespace kowabi::testing
