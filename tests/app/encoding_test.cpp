// The document shown in the code page of its bytes: one Japanese sentence as a form in
// Shift-JIS, UTF-8 and EUC-JP (each made from the same text by Python's codecs), loaded,
// copied and viewed. The document stays the decoded bytes whichever page shows it.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "platform/clipboard.h"
#include "res/resource_ids.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

using kowabi::res::kCaptionSaveChanges;

struct Twin {
    const char* name;
    const char* form;  // the file: one field, URL-encoded
    int codePage;
};

// お名前は山田です。日本語のテキスト
const Twin kTwins[] = {
    {"ShiftJis",
     "t=%82%A8%96%BC%91O%82%CD%8ER%93c%82%C5%82%B7%81B%93%FA%96%7B%8C%EA%82%CC%83e%83L%83X%83g",
     932},
    {"Utf8",
     "t=%E3%81%8A%E5%90%8D%E5%89%8D%E3%81%AF%E5%B1%B1%E7%94%B0%E3%81%A7%E3%81%99%E3%80%82%E6%97%"
     "A5%E6%9C%AC%E8%AA%9E%E3%81%AE%E3%83%86%E3%82%AD%E3%82%B9%E3%83%88",
     65001},
    {"EucJp",
     "t=%A4%AA%CC%BE%C1%B0%A4%CF%BB%B3%C5%C4%A4%C7%A4%B9%A1%A3%C6%FC%CB%DC%B8%EC%A4%CE%A5%C6%A5%"
     "AD%A5%B9%A5%C8",
     20932},
    {"AsciiStays932", "t=plain+text%21", 932},
    {"CharsetFieldDecides", "_charset_=UTF-8\nt=%82%A0", 65001},
};

using EncodingTest = AppRowsTest<Twin>;

KOWABI_FLOW_ROWS(EncodingTest, ALoadShowsItsPageAndCopyCarriesTheBytesInIt, kTwins, RowName()) {
    const auto path = WriteFile("form.txt", std::string(GetParam().form) + "\n");
    std::string decoded;
    script.Then([&] { decoded = Main().m_strText.str(); });
    script.Command(ID_EDIT_COPY);
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(Edit().codePage, GetParam().codePage);
    EXPECT_EQ(Edit().text, decoded);  // the bytes, not a conversion of them
    EXPECT_EQ(seen.Clipboard().text, decoded);
    EXPECT_EQ(seen.Clipboard().codePage, GetParam().codePage);
}

KOWABI_FLOW(EncodingTest, SourceViewShowsTheFileInItsOwnPage) {
    const auto path = WriteFile("form.txt", "t=%E6%97%A5\n\xE6\x97\xA5\n");
    int viewerPage = 0;
    script.Command(ID_FILE_SOURCE_VIEW);
    script.Then([&] {
        const recording::WindowRecord* viewer = seen.Window(IDD_TEXT_VIEW);
        if (viewer) viewerPage = viewer->controls.at(IDC_TEXT).codePage;
    });
    script.Command(ID_FILE_EXIT);
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(viewerPage, 65001);
}

// The radio items of Window > Encoding that are checked, by command.
std::vector<int> CheckedEncodings(const recording::WindowRecord& window) {
    std::vector<int> checked;
    for (int id = ID_WINDOW_ENCODING_AUTO; id <= ID_WINDOW_ENCODING_EUC_JP; ++id) {
        if (window.menu.at(id).checked) checked.push_back(id);
    }
    return checked;
}

// A choice shows the same bytes again, edits and caret kept; it is stored, holds for the
// next load, and Auto gives detection back.
KOWABI_FLOW(EncodingTest, AChoiceShowsTheSameBytesAndHoldsForLaterLoadsUntilAuto) {
    const std::string sjis = "t=%93%FA%96%7B\n";  // 日本 in Shift-JIS
    const auto path = WriteFile("form.txt", sjis);
    std::vector<int> pages;
    std::vector<std::vector<int>> checks;
    std::string profileAfterChoice;
    auto note = [&] {
        pages.push_back(Edit().codePage);
        checks.push_back(CheckedEncodings(MainWindow()));
    };
    script.Then(note);
    script.FocusControl(IDC_TEXT).Key(VK_END).Type("x");  // an edit before the choice
    script.Command(ID_WINDOW_ENCODING_UTF8).Then(note);
    script.Then([&] { profileAfterChoice = ReadProfile(); });
    // The typed x is offered for saving first, and dropped.
    script.Command(ID_FILE_RELOAD).ExpectBox("", IDNO, kCaptionSaveChanges).Then(note);
    // still UTF-8, though the bytes are not
    script.Command(ID_WINDOW_ENCODING_AUTO).Then(note);
    script.Command(IDOK);
    RunProgram({path.string()});
    EXPECT_EQ(pages, (std::vector<int>{932, 65001, 65001, 932}));
    EXPECT_EQ(checks, (std::vector<std::vector<int>>{{ID_WINDOW_ENCODING_AUTO},
                                                     {ID_WINDOW_ENCODING_UTF8},
                                                     {ID_WINDOW_ENCODING_UTF8},
                                                     {ID_WINDOW_ENCODING_AUTO}}));
    EXPECT_NE(profileAfterChoice.find("Encoding=65001\n"), std::string::npos) << profileAfterChoice;
    EXPECT_NE(ReadProfile().find("Encoding=auto\n"), std::string::npos) << ReadProfile();
    EXPECT_EQ(Edit().text, "t=\x93\xFA\x96\x7B\r\n");  // the reload's bytes, unconverted
}

KOWABI_FLOW(EncodingTest, TheFirstSwitchKeepsTheEditsAsBytes) {
    const auto path = WriteFile("form.txt", "t=%93%FA\n");
    script.FocusControl(IDC_TEXT).Key(VK_END).Type("x");
    script.Command(ID_WINDOW_ENCODING_EUC_JP);
    // Another page shows the same bytes: the typed x is still a change to offer for saving.
    script.Command(IDOK).ExpectBox("", IDNO, kCaptionSaveChanges);
    RunProgram({path.string()});
    EXPECT_EQ(Edit().text, "t=\x93\xFAx\r\n");  // End: of the line
    EXPECT_EQ(Edit().codePage, 20932);
}

struct Stored {
    const char* value;
    int codePage;  // for a Shift-JIS file
    int checked;
};

const Stored kStored[] = {
    {"20932", 20932, ID_WINDOW_ENCODING_EUC_JP},
    {"65001", 65001, ID_WINDOW_ENCODING_UTF8},
    {"auto", 932, ID_WINDOW_ENCODING_AUTO},
    {"utf8", 932, ID_WINDOW_ENCODING_AUTO},  // no such value: Auto
};

KOWABI_FLOW(EncodingTest, TheStoredChoiceHoldsFromTheFirstLoad) {
    for (const Stored& s : kStored) {
        SCOPED_TRACE(s.value);
        WriteProfile(std::string("[Kowabi]\nEncoding=") + s.value + "\n");
        const auto path = WriteFile("form.txt", "t=%93%FA%96%7B\n");
        script.Command(IDOK);
        RunProgram({path.string()});
        EXPECT_EQ(Edit().codePage, s.codePage);
        EXPECT_EQ(CheckedEncodings(MainWindow()), std::vector<int>{s.checked});
        EXPECT_EQ(Edit().text, "t=\x93\xFA\x96\x7B\r\n");
    }
}

KOWABI_FLOW(EncodingTest, AWindowWithoutAFileTakesTypingInTheFixedPage) {
    WriteProfile("[Kowabi]\nEncoding=65001\n");
    script.Command(IDOK);
    RunProgram();
    EXPECT_EQ(Edit().codePage, 65001);
    EXPECT_EQ(CheckedEncodings(MainWindow()), std::vector<int>{ID_WINDOW_ENCODING_UTF8});
}

// Net Set's question shows the network file as the main window would: the page found in it,
// or the one fixed under Window > Encoding.
KOWABI_FLOW(EncodingTest, TheNetworkFilesViewFollowsTheEncoding) {
    const struct {
        const char* stored;
        int codePage;  // the viewer's, for a file of UTF-8 text
    } rows[] = {{"auto", 65001}, {"20932", 20932}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        const auto net = WriteFile("clip.txt", "\xE6\x97\xA5\xE6\x9C\xAC\r\n");
        WriteProfile("[Kowabi]\nNetworkFile=" + net.string() + "\nEncoding=" + row.stored + "\n");
        int viewerPage = 0;
        script.Command(ID_NET_SET).Command(IDC_NET_VIEW);
        script.Then([&] {
            const recording::WindowRecord* viewer = seen.Window(IDD_TEXT_VIEW);
            if (viewer) viewerPage = viewer->controls.at(IDC_TEXT).codePage;
        });
        script.Command(ID_FILE_EXIT).Command(IDC_NET_CANCEL).Command(IDOK);
        RunProgram();
        EXPECT_EQ(viewerPage, row.codePage);
    }
}

}  // namespace
}  // namespace kowabi::testing
