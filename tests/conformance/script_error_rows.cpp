// Every script error, on both players: the same steps give the same failures, word for word,
// the same answers to the program and the same steps left over. A script that a real window
// could not play must fail on the headless backend too, or a test could pass there alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "conformance_fixture.h"
#include "platform/file_dialog.h"
#include "platform/folder_browser.h"
#include "test_app.h"
#include "tests/temp_folder.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

constexpr DWORD kOpenFlags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;

// The paths exist only once SetUp has made the temporary folder, so the rows of the static table
// take them as an argument and cannot spell them out.
struct Files {
    std::string existing;  // a file
    std::string missing;   // a name of no file, in an existing folder
    std::string folder;    // an existing folder
};

// What the program got back from the boxes and dialogs the row's steps opened, in order.
using Results = std::vector<int>;

// One script with all that must come of it. A row's play only queues steps; they run later, inside
// the dialog's DoModal.
struct ErrorRow {
    const char* name;
    // The steps, with whatever the program shows from inside the dialog's loop.
    std::function<void(Scenario&, const Files&, Results&)> play;
    // A function, since several messages quote a path that is known only when the test runs.
    std::function<std::vector<std::string>(const Files&)> failures;  // word for word
    // Compared whole: a row whose steps open nothing must leave it empty, so a box shown by
    // mistake fails the row too.
    Results results;
    // Only a row whose script cannot end the dialog itself needs another value here.
    int modalResult = kQuitCode;  // what the dialog's own run returned
    // Counted by draining the script after the run, so a step skipped by a player shows up as
    // well.
    int leftOver = 0;             // steps never taken
};

// Shows a box from inside the loop and notes its answer.
void Box(Scenario& s, Results& r, std::string text, unsigned style = MB_OK) {
    // The step runs after this function has returned, so text and style are copied into it. The
    // results are held by reference and must live until DoModal ends.
    s.Then([&r, text, style] { r.push_back(AfxMessageBox(text.c_str(), style)); });
}

// Runs a file dialog of the open (or save) kind and notes IDOK or IDCANCEL.
void FileDialog(Scenario& s, Results& r, bool open) {
    // The call inside blocks in a loop of its own, and the steps queued after this one answer it.
    // That is why a row puts the dialog first and its answer second.
    s.Then([&r, open] {
        // The save kind gets no flags at all, so only the open kind is told that the file must
        // exist.
        CFileDialog dlg(open ? TRUE : FALSE, nullptr, nullptr, open ? kOpenFlags : 0,
                        "All File(*.*)|*.*||", AfxGetMainWnd());
        // Narrowed to int so that dialog answers fit in the same list as box answers.
        r.push_back(static_cast<int>(dlg.DoModal()));
    });
}

// Runs the folder browser captioned "Pick" and notes 1 for a folder chosen, 0 for none.
void Folder(Scenario& s, Results& r) {
    // Only whether a folder came back is noted, as 1 or 0, not which one it was. The caption
    // "Pick" is what the failure messages quote.
    s.Then([&r] {
        // The braces zero the fields not set below, so the browser has no owner window and no
        // callback.
        BROWSEINFO info{};
        info.lpszTitle = "Pick";
        info.ulFlags = BIF_RETURNONLYFSDIRS;
        r.push_back(SHBrowseForFolder(&info) != nullptr ? 1 : 0);
    });
}

// GoogleTest finds this by the namespace of ErrorRow and prints the row's name when a test fails.
// Without it the parameter would be printed as raw bytes.
void PrintTo(const ErrorRow& row, std::ostream* os) {
    *os << row.name;
}

// For a row that ends early without any error being reported.
std::vector<std::string> None(const Files&) {
    return {};
}

// Rows whose dialog must end normally queue kQuit last. It has to be reached even after a failing
// step, which shows that a player reports the error and goes on.
const ErrorRow kRows[] = {
    {"FocusOnAControlTheWindowLacks",
     [](Scenario& s, const Files&, Results&) { s.FocusControl(4321).Command(kQuit); },
     [](const Files&) { return std::vector<std::string>{"dialog 901 has no control 4321"}; },
     {}},
    {"CommandNothingSends",
     [](Scenario& s, const Files&, Results&) { s.Command(4321).Command(kQuit); },
     [](const Files&) {
         return std::vector<std::string>{"nothing in dialog 901 sends command 4321"};
     },
     {}},
    {"KeyWithNothingFocused",
     [](Scenario& s, const Files&, Results&) { s.FocusControl(-1).Key(VK_RETURN).Command(kQuit); },
     [](const Files&) { return std::vector<std::string>{"key 13 with nothing focused"}; },
     {}},
    {"TypingWithNothingFocused",
     [](Scenario& s, const Files&, Results&) { s.FocusControl(-1).Type("a").Command(kQuit); },
     [](const Files&) { return std::vector<std::string>{"typing \"a\" with nothing focused"}; },
     {}},
    {"AKeyNoKeyboardHas",
     [](Scenario& s, const Files&, Results&) {
         // 0x70 is 112 in decimal, the number the message quotes.
         s.FocusControl(kName).Key(0x70).Command(kQuit);  // F1
     },
     [](const Files&) { return std::vector<std::string>{"key 112 has no key to press"}; },
     {}},
    {"PaintOfAMinimisedWindow",
     [](Scenario& s, const Files&, Results&) { s.Minimize().Paint().Restore().Command(kQuit); },
     [](const Files&) {
         return std::vector<std::string>{"a paint of a minimised window: nothing paints it"};
     },
     {}},
    {"BoxThatNeverComes",
     [](Scenario& s, const Files&, Results&) { s.ExpectBox("never").Command(kQuit); },
     [](const Files&) {
         return std::vector<std::string>{"an expected message box was never shown: \"never\""};
     },
     {}},
    {"BoxNobodyExpected",
     [](Scenario& s, const Files&, Results& r) {
         // With no step to answer it the box still has to close: the program gets IDNO, and the
         // kQuit after it is taken as usual.
         Box(s, r, "surprise", MB_YESNO);
         s.Command(kQuit);
     },
     [](const Files&) {
         return std::vector<std::string>{"an unexpected message box was shown: \"surprise\""};
     },
     {IDNO}},
    {"BoxOtherThanExpected",
     [](Scenario& s, const Files&, Results& r) {
         // Text, caption and style are checked apart, so one box gives three failures in this
         // order. MB_OKCANCEL is 1 and MB_YESNO is 4, and no caption was passed, so it reads as
         // "". The step's answer IDOK is on offer and is still given.
         Box(s, r, "shown", MB_OKCANCEL);
         s.ExpectBox("expected", IDOK, "other", MB_YESNO).Command(kQuit);
     },
     [](const Files&) {
         return std::vector<std::string>{
             "message box \"shown\" shown where \"expected\" was expected",
             "message box \"shown\" has the caption \"\", not \"other\"",
             "message box \"shown\" has the style 1, not 4"};
     },
     {IDOK}},
    {"AnswerTheBoxDoesNotOffer",
     [](Scenario& s, const Files&, Results& r) {
         // IDCANCEL is 2, and a Yes/No box has only IDYES and IDNO. The answer is reported and the
         // program gets IDNO, as for a box nobody expected.
         Box(s, r, "question", MB_YESNO);
         s.ExpectBox("question", IDCANCEL).Command(kQuit);
     },
     [](const Files&) {
         return std::vector<std::string>{"message box \"question\" offers no answer 2"};
     },
     {IDNO}},
    {"EscapeOnABoxThatMustBeAnswered",
     [](Scenario& s, const Files&, Results& r) {
         // A Yes/No box has no Cancel for Escape to stand for. The message shows kPressEscape by
         // its value, -1, and the program again gets IDNO.
         Box(s, r, "question", MB_YESNO);
         s.ExpectBox("question", kPressEscape).Command(kQuit);
     },
     [](const Files&) {
         return std::vector<std::string>{"message box \"question\" offers no answer -1"};
     },
     {IDNO}},
    {"FileDialogThatNeverComes",
     [](Scenario& s, const Files& f, Results&) { s.ChooseFile(f.existing).Command(kQuit); },
     [](const Files& f) {
         return std::vector<std::string>{
             "an expected file dialog was never shown: a file dialog for \"" + f.existing + "\""};
     },
     {}},
    {"FileDialogNobodyExpected",
     [](Scenario& s, const Files&, Results& r) {
         // A file dialog without a step to answer it is cancelled, so the program sees IDCANCEL
         // and not a hang.
         FileDialog(s, r, true);
         s.Command(kQuit);
     },
     [](const Files&) {
         return std::vector<std::string>{"an unexpected open file dialog was shown"};
     },
     {IDCANCEL}},
    {"FileDialogOfTheOtherKind",
     [](Scenario& s, const Files&, Results& r) {
         // False opens the save kind while CancelFile(true) waits for the open kind. The result is
         // IDCANCEL, so only the message tells this from a proper cancel.
         FileDialog(s, r, false);
         s.CancelFile(true).Command(kQuit);
     },
     [](const Files&) {
         return std::vector<std::string>{
             "a save file dialog was shown where an open one was expected"};
     },
     {IDCANCEL}},
    {"ANameToBeRefusedIsTaken",
     [](Scenario& s, const Files& f, Results& r) {
         // The existing file is a valid choice, so the dialog closes with IDOK although the step
         // wanted a refusal.
         FileDialog(s, r, true);
         s.FileRefused(f.existing).Command(kQuit);
     },
     [](const Files& f) {
         return std::vector<std::string>{"the open file dialog took \"" + f.existing + "\""};
     },
     {IDOK}},
    {"ANameToBeTakenIsRefused",
     [](Scenario& s, const Files& f, Results& r) {
         // A refusal alone would leave the dialog open with no step to close it; the expected
         // IDCANCEL shows that it is closed for the program.
         FileDialog(s, r, true);
         s.ChooseFile(f.missing).Command(kQuit);
     },
     [](const Files& f) {
         return std::vector<std::string>{"the open file dialog refused \"" + f.missing + "\""};
     },
     {IDCANCEL}},
    {"FolderBrowserThatNeverComes",
     [](Scenario& s, const Files& f, Results&) { s.ChooseFolder(f.folder).Command(kQuit); },
     [](const Files& f) {
         return std::vector<std::string>{
             "an expected folder browser was never shown: a folder browser for \"" + f.folder +
             "\""};
     },
     {}},
    {"FolderBrowserNobodyExpected",
     [](Scenario& s, const Files&, Results& r) {
         Folder(s, r);
         s.Command(kQuit);
     },
     [](const Files&) {
         return std::vector<std::string>{"an unexpected folder browser \"Pick\" was shown"};
     },
     {0}},
    {"FolderBrowserOfAnotherCaption",
     [](Scenario& s, const Files&, Results& r) {
         // The browser is matched by its caption. On a mismatch it comes back without a folder,
         // noted as 0.
         Folder(s, r);
         s.CancelFolder("Other").Command(kQuit);
     },
     [](const Files&) {
         return std::vector<std::string>{
             "the folder browser \"Pick\" was shown where \"Other\" was expected"};
     },
     {0}},
    {"AFolderThatDoesNotExist",
     [](Scenario& s, const Files& f, Results& r) {
         // The missing name serves here as a folder: nothing of that name was made in the
         // temporary folder.
         Folder(s, r);
         s.ChooseFolder(f.missing).Command(kQuit);
     },
     [](const Files& f) {
         return std::vector<std::string>{"the folder browser cannot choose \"" + f.missing +
                                         "\": no such folder"};
     },
     {0}},
    {"ScriptEndingWithTheWindowOpen",
     [](Scenario&, const Files&, Results&) {},
     [](const Files&) {
         // With no steps queued nothing sends kQuit, so the player has to end the dialog, and its
         // run returns IDCANCEL in place of kQuitCode.
         return std::vector<std::string>{"the script ended while dialog 901 was still open"};
     },
     {},
     IDCANCEL},
    {"StepsLeftWhenTheWindowEnds",
     [](Scenario& s, const Files&, Results&) { s.Command(kQuit).Command(kQuit).Paint(); },
     None,
     {},
     kQuitCode,
     2},
};

// Each test is one row on one backend. It does not build on ConformanceTest, whose TearDown
// matches failures by substring and wants no steps left; here the wording must be exact and steps
// may remain.
class ScriptErrorTable : public ::testing::TestWithParam<std::tuple<BackendKind, ErrorRow>> {
  protected:
    void SetUp() override {
        Trace().clear();
        dir = MakeTempFolder("kowabi_script_errors");
        // The second name is only composed, never created, so it stays missing.
        files = {(dir / "form.txt").string(), (dir / "no such.txt").string(), dir.string()};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a dialog looks for it.
        std::ofstream(files.existing) << "a=1";
    }
    void TearDown() override {
        // The application object outlives the test, while the dialog was local to the test's body;
        // the pointer must not carry over to the next test.
        TheApp().m_pMainWnd = nullptr;
        RemoveTempFolder(dir);
    }

    std::filesystem::path dir;
    Files files;
};

TEST_P(ScriptErrorTable, EveryPlayerReportsItAlike) {
    const auto& [kind, row] = GetParam();
    // Made before the dialog and so destroyed after it: the backend is still set while the dialog
    // is torn down.
    const std::unique_ptr<Stage> stage = MakeStage(kind);
    Scenario& script = stage->Script();
    Results results;
    TraceDialog dlg;
    // Nothing is shown yet. The queued steps start to run in DoModal below.
    row.play(script, files, results);
    EXPECT_EQ(dlg.DoModal(), row.modalResult);
    // The whole list is compared, so order, count and wording all matter.
    EXPECT_EQ(script.Failures(), row.failures(files));
    EXPECT_EQ(results, row.results);
    int left = 0;
    while (script.TakeStep()) ++left;
    // In the last row the first kQuit ends the dialog, and the second kQuit and the Paint remain:
    // 2.
    EXPECT_EQ(left, row.leftOver);
}

// Combine pairs each backend with each row, so a new row runs on both without further work.
INSTANTIATE_TEST_SUITE_P(Rows, ScriptErrorTable,
                         ::testing::Combine(::testing::Values(BackendKind::Headless,
                                                              BackendKind::Qt),
                                            ::testing::ValuesIn(kRows)),
                         [](const auto& info) {
                             // Gives names such as BoxNobodyExpected_Qt. GoogleTest wants them
                             // unique and made of letters, digits and underscores, so a row's name
                             // must keep to that.
                             return std::string(std::get<1>(info.param).name) + "_" +
                                    BackendName(std::get<0>(info.param));
                         });

}  // namespace
}  // namespace kowabi::testing
