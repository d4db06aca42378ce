// Characters the document's code page cannot hold are written only as the user says: every
// save command asks, naming its file, how many there are and the first, and writes them as
// character references (Yes), as "?" (No) or not at all (Cancel). Window > Encoding keeps
// them as they were typed.
#include <functional>

#include "app_fixture.h"
#include "res/save_changes_texts.h"

namespace kowabi::testing {
namespace {

std::string Question(const std::string& path, const std::string& page, int count,
                     const std::string& first) {
    return "[ " + path + " ] へ保存します.\n" + page + " で書けない文字が " +
           std::to_string(count) + " 個あります (最初の文字: " + first +
           ").\n\nはい: 文字参照 (&#134071; など) で書きます.\nいいえ: \"?\" で書きます.\n"
           "キャンセル: 保存しません.";
}

class UnheldSaveTest : public AppTest {
  public:
    std::string start, saved, quick, net;

  protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(dir / "out");
        start = WriteFile("start.txt", "s=%31\n").string();  // Shift-JIS: "s=1" CR LF
        saved = WriteFile("saved.txt", "old saved").string();
        quick = WriteFile("out/start.txt", "old quick").string();
        net = WriteFile("clip.txt", "old net").string();
        WriteProfile("[Kowabi]\nDefaultFolder=" + (dir / "out").string() + "\nNetworkFile=" + net +
                     "\n");
    }

    // `typed` pasted at the end of the first line.
    void Paste(const std::u16string& typed) {
        script.Then([this, typed] { stage.PutTextOnClipboard(typed); });
        script.FocusControl(IDC_TEXT).Key(VK_END).Type("\x16");
    }
};

struct SaveCommand {
    const char* name;
    std::function<void(UnheldSaveTest&, Scenario&)> run;  // up to the question
    std::string UnheldSaveTest::*target;
    bool hex;
    bool ownFile = true;  // it writes the document's own file, which then holds no changes
};

const SaveCommand kCommands[] = {
    {"Save", [](auto& t, auto& b) { b.Command(ID_FILE_SAVE).ChooseFile(t.saved, false); },
     &UnheldSaveTest::saved, false},
    {"SaveHex", [](auto& t, auto& b) { b.Command(ID_FILE_SAVE_HEX).ChooseFile(t.saved, false); },
     &UnheldSaveTest::saved, true},
    // Over Write's own question comes first: this one is about what to write.
    {"OverWrite",
     [](auto& t, auto& b) {
         b.Command(ID_FILE_OVER_WRITE);
         b.ExpectBox("[ " + t.start + " ] へ上書き保存しますか？", IDYES);
     },
     &UnheldSaveTest::start, false},
    {"QuickSave", [](auto&, auto& b) { b.Command(ID_FILE_QUICK_SAVE).Command(IDOK); },
     &UnheldSaveTest::quick, false, false},
    {"NetSet", [](auto&, auto& b) { b.Command(ID_NET_SET).Command(IDC_NET_OK); },
     &UnheldSaveTest::net, false, false},
};

struct Answer {
    const char* name;
    int answer;
    const char* plain;  // what is written, empty: nothing
    const char* hex;
};

// "𠮷é" typed after "s=1": two characters Shift-JIS cannot hold.
const Answer kAnswers[] = {
    {"Yes", IDYES, "s=1&#134071;&#233;\r\n",
     "%73%3D%31%26%23%31%33%34%30%37%31%3B%26%23%32%33%33%3B\r\n"},
    {"No", IDNO, "s=1??\r\n", "%73%3D%31%3F%3F\r\n"},
    {"Cancel", IDCANCEL, "", ""},
};

class EachCommandAndAnswer : public UnheldSaveTest,
                             public WithRow<std::tuple<SaveCommand, Answer>> {};

// Every command with every answer.
std::vector<std::tuple<SaveCommand, Answer>> CommandsAndAnswers() {
    std::vector<std::tuple<SaveCommand, Answer>> rows;
    for (const SaveCommand& command : kCommands) {
        for (const Answer& answer : kAnswers) rows.emplace_back(command, answer);
    }
    return rows;
}

KOWABI_FLOW_ROWS(EachCommandAndAnswer, AsksThenWritesWhatTheAnswerSays, CommandsAndAnswers(),
                 [](const auto& info) {
                     return std::string(std::get<0>(info.param).name) +
                            std::get<1>(info.param).name;
                 }) {
    const auto& [command, answer] = GetParam();
    const std::string target = this->*command.target;
    const std::string before = ReadFile(target);
    Paste(u"𠮷é");
    command.run(*this, script);
    script.ExpectBox(Question(target, "Shift-JIS", 2, "𠮷 U+20BB7"), answer.answer,
                     "書けない文字の確認", MB_YESNOCANCEL | MB_ICONQUESTION);
    const bool changed = !command.ownFile || answer.answer == IDCANCEL;
    script.Command(IDOK);
    if (changed) script.ExpectBox("", IDNO, kowabi::res::kCaptionSaveChanges);
    RunProgram({start});
    const std::string written = command.hex ? answer.hex : answer.plain;
    EXPECT_EQ(ReadFile(target), written.empty() ? before : written);
    if (written.empty()) {
        EXPECT_EQ(MainWindow().Title(), "*Kowabi - start.txt");
    }
    EXPECT_EQ(Edit().text, "s=1??\r\n");  // the edit keeps the characters, whatever was written
}

class EachCommand : public UnheldSaveTest, public WithRow<SaveCommand> {};

// Characters the page holds are its bytes: no question.
KOWABI_FLOW_ROWS(EachCommand, AsksNothingWhenEveryCharacterFits, kCommands, RowName()) {
    const SaveCommand& command = GetParam();
    Paste(u"日本");
    command.run(*this, script);
    script.Command(IDOK);
    if (!command.ownFile) script.ExpectBox("", IDNO, kowabi::res::kCaptionSaveChanges);
    RunProgram({start});
    EXPECT_EQ(ReadFile(this->*command.target),
              command.hex ? "%73%3D%31%93%FA%96%7B\r\n" : "s=1\x93\xFA\x96\x7B\r\n");
    // Over Write's own question, and the question at exit of a text still changed.
    EXPECT_EQ(seen.Boxes().size(),
              std::string(command.name) == "OverWrite" || !command.ownFile ? 1u : 0u);
}

// é typed into Shift-JIS is UTF-8's C3 A9 once the window is switched to UTF-8: written
// without a question. 𠮷 has no place in EUC-JP either: it is still asked about.
KOWABI_FLOW(UnheldSaveTest, AnEncodingSwitchKeepsTypedCharacters) {
    Paste(u"é");
    script.Command(ID_WINDOW_ENCODING_UTF8);
    script.Command(ID_FILE_OVER_WRITE).ExpectBox("[ " + start + " ] へ上書き保存しますか？", IDYES);
    script.Then([this] { EXPECT_EQ(ReadFile(start), "s=1\xC3\xA9\r\n"); });
    script.Command(ID_WINDOW_ENCODING_SHIFT_JIS);
    Paste(u"𠮷");
    script.Command(ID_WINDOW_ENCODING_EUC_JP);
    script.Command(ID_FILE_SAVE).ChooseFile(saved, false);
    script.ExpectBox(Question(saved, "EUC-JP", 1, "𠮷 U+20BB7"), IDYES);
    script.Command(IDOK);
    RunProgram({start});
    // The bytes é was given stay as they are, whatever the page shows them as.
    EXPECT_EQ(ReadFile(saved), "s=1\xC3\xA9&#134071;\r\n");
}

}  // namespace
}  // namespace kowabi::testing
