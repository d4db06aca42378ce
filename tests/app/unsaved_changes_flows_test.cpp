// Every command that drops the window's text, in every state, with every answer to the
// question about saving it: what is asked, what is written, and what the window holds after.
// One table, run on both backends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "res/messages.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

enum class Cmd { Exit, CloseBox, New, Open, Reload, Drop, NetGet };
enum class State { Unchanged, Changed, ReadOnly, ChangedNoFile };
// YesFails: Yes, and the save does not happen (the file cannot be written; with no file, the
// file dialog is cancelled).
enum class Answer { None, Yes, No, Cancel, Escape, YesFails };

struct Row {
    Cmd cmd;
    State state;
    Answer answer;
};

const char* Name(Cmd c) {
    const char* names[] = {"Exit", "CloseBox", "New", "Open", "Reload", "Drop", "NetGet"};
    return names[static_cast<int>(c)];
}
const char* Name(State s) {
    const char* names[] = {"Unchanged", "Changed", "ReadOnly", "ChangedNoFile"};
    return names[static_cast<int>(s)];
}
const char* Name(Answer a) {
    const char* names[] = {"", "Yes", "No", "Cancel", "Escape", "YesFails"};
    return names[static_cast<int>(a)];
}

// The rows of one command: unchanged and read-only ask nothing; a changed text, with a file
// or without, takes each answer. Reload with no file does nothing whatever the text.
std::vector<Row> RowsOf(Cmd c) {
    std::vector<Row> rows = {{c, State::Unchanged, Answer::None},
                             {c, State::ReadOnly, Answer::None}};
    for (const State s : {State::Changed, State::ChangedNoFile}) {
        if (c == Cmd::Reload && s == State::ChangedNoFile) {
            rows.push_back({c, s, Answer::None});
            continue;
        }
        for (const Answer a :
             {Answer::Yes, Answer::No, Answer::Cancel, Answer::Escape, Answer::YesFails})
            rows.push_back({c, s, a});
    }
    return rows;
}

class UnsavedChangesFlows : public AppTest {
  protected:
    void RunRows(Cmd cmd) {
        for (const Row& row : RowsOf(cmd)) {
            SCOPED_TRACE(std::string(Name(row.cmd)) + " " + Name(row.state) + " " +
                         Name(row.answer));
            const size_t failures = Script().Failures().size();
            RunRow(row);
            EXPECT_TRUE(Script().ScriptDone()) << "the program ended before its script did";
            EXPECT_EQ(Script().Failures().size(), failures);
            if (HasFailure()) return;  // one row's leftovers would spoil the next
        }
    }

  private:
    void RunRow(const Row& row);
    // The command itself, as the user gives it.
    void Give(Cmd cmd, const std::filesystem::path& dropped);
    // What the window holds after the command went on.
    void ExpectAfter(const Row& row, bool wrote, const std::string& text,
                     const std::string& title) const;
};

void UnsavedChangesFlows::Give(Cmd cmd, const std::filesystem::path& dropped) {
    switch (cmd) {
        case Cmd::Exit:
            Script().Command(IDOK);
            break;
        case Cmd::CloseBox:
            Script().CloseBox();
            break;
        case Cmd::New:
            Script().Command(ID_FILE_NEW);
            break;
        case Cmd::Open:
            Script().Command(ID_FILE_OPEN);
            break;
        case Cmd::Reload:
            Script().Command(ID_FILE_RELOAD);
            break;
        case Cmd::Drop:
            Script().Drop({dropped.string()});
            break;
        case Cmd::NetGet:
            Script().Command(ID_NET_GET);
            break;
    }
}

void UnsavedChangesFlows::RunRow(const Row& row) {
    const auto doc = dir / "doc.txt";
    std::filesystem::remove_all(doc);
    WriteFile("doc.txt", "a=1\n");
    const auto other = WriteFile("other.txt", "o=2\n");
    const auto net = WriteFile("net.txt", "n=3\n");
    const auto saved = dir / "saved.txt";
    std::filesystem::remove(saved);
    WriteProfile("[Kowabi]\nNetworkFile=" + net.string() + "\n");
    const bool hasFile = row.state != State::ChangedNoFile;
    const bool changed = row.state != State::Unchanged;
    const bool writable = row.state == State::Changed || row.state == State::ChangedNoFile;

    if (changed) Script().FocusControl(IDC_TEXT).Type("X");
    if (row.state == State::ReadOnly) Script().Command(ID_WINDOW_READ_ONLY);  // after typing
    if (row.answer == Answer::YesFails && hasFile) {
        // Where the file was, a folder: nothing can be written there.
        Script().Then([&] {
            std::filesystem::remove(doc);
            std::filesystem::create_directory(doc);
        });
    }
    Give(row.cmd, other);

    CString question = res::kMsgAskSaveChangesNoFile;
    if (hasFile) question.Format(res::kMsgAskSaveChanges, doc.c_str());
    const bool asked = writable && !(row.cmd == Cmd::Reload && !hasFile);
    if (asked) {
        const int answer = row.answer == Answer::No       ? IDNO
                           : row.answer == Answer::Cancel ? IDCANCEL
                           : row.answer == Answer::Escape ? kPressEscape
                                                          : IDYES;
        Script().ExpectBox(question.str(), answer, res::kCaptionSaveChanges, MB_YESNOCANCEL);
        if (row.answer == Answer::Yes && !hasFile) Script().ChooseFile(saved.string(), false);
        if (row.answer == Answer::YesFails && !hasFile) Script().CancelFile(false);
        if (row.answer == Answer::YesFails && hasFile)
            Script().ExpectBox("ファイル [" + doc.string() + "] が開けません.", IDOK);
    }
    const bool goesOn = !asked || row.answer == Answer::Yes || row.answer == Answer::No;
    const bool closes = goesOn && (row.cmd == Cmd::Exit || row.cmd == Cmd::CloseBox);
    // The command's own steps.
    if (goesOn && row.cmd == Cmd::New && !asked)
        Script().ExpectBox(res::kMsgAskNew, IDYES, res::kCaptionNew, MB_YESNO);
    if (goesOn && row.cmd == Cmd::Open) Script().ChooseFile(other.string(), true);

    std::string text, title;
    bool held = false;  // the window was still there to look at
    if (!closes) {
        Script().Then([&] {
            held = true;
            text = EditText();
            title = Title();
        });
        Script().Command(IDOK);
        // A text still changed is asked about again on the way out, and left unsaved.
        if (writable && (!goesOn || !asked)) Script().ExpectBox(question.str(), IDNO);
    }
    RunProgram(hasFile ? std::vector<std::string>{doc.string()} : std::vector<std::string>{});

    // What was written.
    const bool wrote = asked && row.answer == Answer::Yes;
    if (hasFile && row.answer != Answer::YesFails) {
        EXPECT_EQ(ReadFile(doc), wrote ? "Xa=1\r\n" : "a=1\n");
    }
    EXPECT_EQ(std::filesystem::exists(saved), wrote && !hasFile);
    if (wrote && !hasFile) {
        EXPECT_EQ(ReadFile(saved), "X");
    }

    // What the window held.
    EXPECT_EQ(held, !closes);
    if (closes) return;
    if (!goesOn) {
        EXPECT_EQ(text, hasFile ? "Xa=1\r\n" : "X");
        EXPECT_EQ(title, hasFile ? "*Kowabi - doc.txt" : "*Kowabi");
        return;
    }
    ExpectAfter(row, wrote, text, title);
}

void UnsavedChangesFlows::ExpectAfter(const Row& row, bool wrote, const std::string& text,
                                      const std::string& title) const {
    switch (row.cmd) {
        case Cmd::New:
            EXPECT_EQ(text, "");
            EXPECT_EQ(title, "Kowabi");
            break;
        case Cmd::Open:
        case Cmd::Drop:
            EXPECT_EQ(text, "o=2\r\n");
            EXPECT_EQ(title, "Kowabi - other.txt");
            break;
        case Cmd::Reload:
            if (row.state == State::ChangedNoFile) {  // nothing to reload
                EXPECT_EQ(text, "X");
                EXPECT_EQ(title, "*Kowabi");
            } else {
                EXPECT_EQ(text, wrote ? "Xa=1\r\n" : "a=1\r\n");  // the file as it now is
                EXPECT_EQ(title, "Kowabi - doc.txt");
            }
            break;
        case Cmd::NetGet:
            EXPECT_EQ(text, "n=3\r\n");
            EXPECT_EQ(title, "Kowabi - NetworkClipboard");
            break;
        case Cmd::Exit:
        case Cmd::CloseBox:
            break;
    }
}

KOWABI_FLOW(UnsavedChangesFlows, Exit) {
    RunRows(Cmd::Exit);
}
KOWABI_FLOW(UnsavedChangesFlows, CloseBox) {
    RunRows(Cmd::CloseBox);
}
KOWABI_FLOW(UnsavedChangesFlows, New) {
    RunRows(Cmd::New);
}
KOWABI_FLOW(UnsavedChangesFlows, Open) {
    RunRows(Cmd::Open);
}
KOWABI_FLOW(UnsavedChangesFlows, Reload) {
    RunRows(Cmd::Reload);
}
KOWABI_FLOW(UnsavedChangesFlows, Drop) {
    RunRows(Cmd::Drop);
}
KOWABI_FLOW(UnsavedChangesFlows, NetGet) {
    RunRows(Cmd::NetGet);
}

}  // namespace
}  // namespace kowabi::testing
