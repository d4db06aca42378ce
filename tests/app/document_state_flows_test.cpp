// What the window says of its document, on both backends: the "*" of a changed text and what
// clears it, Tag Cut as one undo step, Over Write of a text a load cut short, and the title
// after Net Set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "res/messages.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

std::string OverwriteQuestion(const char* format, const std::filesystem::path& path) {
    CString question;
    question.Format(format, path.c_str());
    return question.str();
}

using DocumentStateFlows = AppTest;

// m=<b>x</b> and 1<2 and 3>2 blanked in one step; Ctrl+Z gives the text back whole and
// unchanged, and Over Write then writes the decoded text.
KOWABI_FLOW(DocumentStateFlows, TagCutIsOneStepThatCtrlZTakesBack) {
    const auto page = WriteFile("page.txt", "m=%3Cb%3Ex%3C%2Fb%3E&t=1%3C2+and+3%3E2\n");
    const std::string decoded = "m=<b>x</b>\r\nt=1<2 and 3>2\r\n";
    std::vector<std::string> texts, titles;
    auto note = [&] {
        texts.push_back(EditText());
        titles.push_back(Title());
    };
    Script().Command(ID_EDIT_HTML_TAG_CUT).Then(note);
    Script().FocusControl(IDC_TEXT).Type("\x1A").Then(note);
    Script().Command(ID_FILE_OVER_WRITE);
    Script().ExpectBox(OverwriteQuestion(res::kMsgAskOverwrite, page), IDYES);
    Script().Command(IDOK);  // nothing changed: no question
    RunProgram({page.string()});
    EXPECT_EQ(texts, (std::vector<std::string>{"m=   x    \r\nt=1         2\r\n", decoded}));
    EXPECT_EQ(titles, (std::vector<std::string>{"*Kowabi - page.txt", "Kowabi - page.txt"}));
    EXPECT_EQ(ReadFile(page), decoded);
}

// A file longer than the window takes: Over Write says writing will cut it, with No as the
// default button; No leaves the file whole, Yes cuts it.
KOWABI_FLOW(DocumentStateFlows, OverWriteOfATextCutShortAsksWithNoAsDefault) {
    std::string form;
    for (int i = 0; i < 4000; ++i) form += "field=" + std::to_string(i) + "&";
    form += "\n";
    const auto big = WriteFile("big.txt", form);
    const std::string cut = OverwriteQuestion(res::kMsgAskOverwriteCut, big);
    Script().ExpectBox(res::kMsgTooLarge, IDOK);
    Script().Command(ID_FILE_OVER_WRITE);
    Script().ExpectBox(cut, IDNO, res::kCaptionOverwrite, MB_YESNO | MB_DEFBUTTON2);
    Script().Then([&] { EXPECT_EQ(ReadFile(big), form); });
    Script().Command(ID_FILE_OVER_WRITE);
    Script().ExpectBox(cut, IDYES, res::kCaptionOverwrite, MB_YESNO | MB_DEFBUTTON2);
    // Written: the file is now what the window shows, and asks as any file does.
    Script().Command(ID_FILE_OVER_WRITE);
    Script().ExpectBox(OverwriteQuestion(res::kMsgAskOverwrite, big), IDNO);
    Script().Command(IDOK);
    RunProgram({big.string()});
    const std::string written = ReadFile(big);
    EXPECT_LT(written.size(), form.size());
    EXPECT_EQ(written.rfind("field=0\r\nfield=1\r\n", 0), 0u);
}

// Saving the changes of a text cut short asks the same: its No keeps the file whole and the
// window open.
KOWABI_FLOW(DocumentStateFlows, SavingTheChangesOfATextCutShortAsksFirst) {
    std::string form;
    for (int i = 0; i < 4000; ++i) form += "field=" + std::to_string(i) + "&";
    const auto big = WriteFile("big.txt", form + "\n");
    const std::string save = OverwriteQuestion(res::kMsgAskSaveChanges, big);
    bool open = false;
    Script().ExpectBox(res::kMsgTooLarge, IDOK);
    Script().FocusControl(IDC_TEXT).Type("X").Command(IDOK);
    Script().ExpectBox(save, IDYES);
    Script().ExpectBox(OverwriteQuestion(res::kMsgAskOverwriteCut, big), IDNO);
    Script().Then([&] { open = true; }).CloseBox().ExpectBox(save, IDNO);
    RunProgram({big.string()});
    EXPECT_TRUE(open);
    EXPECT_EQ(ReadFile(big), form + "\n");
}

// A save of the document's own file clears the "*"; Net Set writes another file and leaves
// both the "*" and the title naming the document's file.
KOWABI_FLOW(DocumentStateFlows, OnlyASaveOfTheOwnFileClearsTheMarkAndNetSetKeepsTheTitle) {
    const auto doc = WriteFile("doc.txt", "a=1\n");
    const auto net = WriteFile("net.txt", "");
    const auto copy = dir / "copy.txt";
    WriteProfile("[Kowabi]\nNetworkFile=" + net.string() + "\n");
    std::vector<std::string> titles;
    auto note = [&] { titles.push_back(Title()); };
    Script().FocusControl(IDC_TEXT).Type("X").Then(note);
    Script().Command(ID_NET_SET).Command(IDC_NET_OK).Then(note);
    Script().Command(ID_FILE_SAVE).ChooseFile(copy.string(), false).Then(note);
    Script().FocusControl(IDC_TEXT).Type("Y").Then(note);
    Script().Command(ID_FILE_OVER_WRITE);
    Script().ExpectBox(OverwriteQuestion(res::kMsgAskOverwrite, copy), IDYES).Then(note);
    Script().Command(IDOK);  // all saved: no question
    RunProgram({doc.string()});
    EXPECT_EQ(titles, (std::vector<std::string>{"*Kowabi - doc.txt", "*Kowabi - doc.txt",
                                                "Kowabi - copy.txt", "*Kowabi - copy.txt",
                                                "Kowabi - copy.txt"}));
    EXPECT_EQ(ReadFile(net), "Xa=1\r\n");
    EXPECT_EQ(ReadFile(copy), "YXa=1\r\n");
    EXPECT_EQ(ReadFile(doc), "a=1\n");
}

}  // namespace
}  // namespace kowabi::testing
