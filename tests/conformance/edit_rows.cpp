// The document edit on both backends: its bytes set and read back, the caret and selection at
// byte positions, typing, and the read-only mode.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "conformance_fixture.h"
#include "test_app.h"
#include "trace_dialog.h"

namespace kowabi::testing {
namespace {

CString TextOf(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text;
}

using EditRows = ConformanceTest;

// Bytes of code page 932 that are no text of their own come back exactly: a lone CR, a lone
// LF, a lead byte without its trail, an unassigned pair, a NEC duplicate of an IBM kanji.
TEST_P(EditRows, DocumentBytesReadBackExactly) {
    const std::string samples[] = {
        "a\r\nb", "a\rb\nc", "\x81 x", "\x85\x40", "\xED\x40\xFA\x5C", "\x82\xA0\x82\xA2", "",
    };
    TraceDialog dlg(kDocumentDialog);
    std::vector<std::string> read;
    Script()
        .Then([&] {
            for (const std::string& bytes : samples) {
                dlg.GetDlgItem(kDocument)->SetWindowText(bytes.c_str());
                read.push_back(TextOf(*dlg.GetDlgItem(kDocument)).str());
            }
        })
        .Command(kQuit);
    dlg.DoModal();
    ASSERT_EQ(read.size(), std::size(samples));
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], samples[i]) << "sample " << i;
}

struct CaretRow {
    const char* name;
    const char* bytes;
    int start;
    int end;
    const char* afterTyping;  // "X" typed over the selection
};

// "あ" is 82 A0, two bytes: position 3 lies inside it and means its start, 2.
const CaretRow kCaretRows[] = {
    {"CaretAtTheStart",
     "ab\x82\xA0"
     "cd",
     0, 0,
     "Xab\x82\xA0"
     "cd"},
    {"CaretAfterACharacter",
     "ab\x82\xA0"
     "cd",
     4, 4,
     "ab\x82\xA0"
     "Xcd"},
    {"CaretInsideACharacterGoesToItsStart",
     "ab\x82\xA0"
     "cd",
     3, 3,
     "abX\x82\xA0"
     "cd"},
    {"SelectionOfACharacter",
     "ab\x82\xA0"
     "cd",
     2, 4, "abXcd"},
    {"SelectionEndInsideACharacter",
     "ab\x82\xA0"
     "cd",
     0, 3,
     "X\x82\xA0"
     "cd"},
    {"PastTheEndMeansTheEnd", "ab", 1, 99, "aX"},
    {"MinusOneMeansTheEnd", "ab", -1, -1, "abX"},
};

TEST_P(EditRows, SelectionAtBytePositionsIsWhereTypingGoes) {
    for (const CaretRow& row : kCaretRows) {
        SCOPED_TRACE(row.name);
        TraceDialog dlg(kDocumentDialog);
        CString typed;
        Script()
            .FocusControl(kDocument)
            .Then([&] {
                CWnd& edit = *dlg.GetDlgItem(kDocument);
                edit.SetWindowText(row.bytes);
                edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(row.start), row.end);
            })
            .Type("X")
            .Then([&] { typed = TextOf(*dlg.GetDlgItem(kDocument)); })
            .Command(kQuit);
        EXPECT_EQ(dlg.DoModal(), kQuitCode);
        EXPECT_EQ(typed, row.afterTyping);
    }
}

struct KeyRow {
    const char* name;
    const char* bytes;
    int caret;
    std::vector<int> keys;
    const char* typed;  // typed after the keys (bytes of code page 932)
    const char* result;
};

// The keys a person edits with, and typing in the document's code page; a mark (a lone CR,
// a byte that is no character) goes as one unit.
const KeyRow kKeyRows[] = {
    {"BackspaceTakesALoneCrWhole", "a\rb", 2, {VK_BACK}, "", "ab"},
    {"DeleteTakesAnInvalidByteWhole", "\x81 x", 0, {VK_DELETE}, "", " x"},
    {"RightStepsOverACharacter",
     "ab\x82\xA0"
     "c",
     0,
     {VK_RIGHT, VK_RIGHT, VK_RIGHT},
     "X",
     "ab\x82\xA0"
     "Xc"},
    {"EndAndHome", "ab", 1, {VK_END}, "X", "abX"},
    {"HomeGoesToTheLineStart", "ab\r\ncd", 6, {VK_HOME}, "X", "ab\r\nXcd"},
    {"TypedJapaneseIsItsBytes", "", 0, {}, "\x82\xA0\x8E\x52", "\x82\xA0\x8E\x52"},
};

TEST_P(EditRows, KeysAndTypingEditTheDocument) {
    for (const KeyRow& row : kKeyRows) {
        SCOPED_TRACE(row.name);
        TraceDialog dlg(kDocumentDialog);
        CString result;
        Script().FocusControl(kDocument).Then([&] {
            CWnd& edit = *dlg.GetDlgItem(kDocument);
            edit.SetWindowText(row.bytes);
            edit.SendMessage(EM_SETSEL, static_cast<WPARAM>(row.caret), row.caret);
        });
        for (const int key : row.keys) Script().Key(key);
        if (*row.typed) Script().Type(row.typed);
        Script().Then([&] { result = TextOf(*dlg.GetDlgItem(kDocument)); }).Command(kQuit);
        EXPECT_EQ(dlg.DoModal(), kQuitCode);
        EXPECT_EQ(result, row.result);
    }
}

// 日本 in UTF-8 (E6 97 A5 E6 9C AC) on a second line, shown as 932, as UTF-8, then as
// EUC-JP: the bytes stay, the caret keeps its byte position (inside a character of the new
// page: the character's start), and typing goes in the page in force.
TEST_P(EditRows, ACodePageSetAnewShowsTheSameBytes) {
    const std::string doc = "a\r\n\xE6\x97\xA5\xE6\x9C\xAC";
    TraceDialog dlg(kDocumentDialog);
    std::vector<std::string> read;
    auto edit = [&]() -> CWnd& { return *dlg.GetDlgItem(kDocument); };
    Script()
        .FocusControl(kDocument)
        .Then([&] {
            edit().SetWindowText(doc.c_str());
            edit().SendMessage(EM_SETSEL, 5, 5);  // in 932 the start of A5, a katakana
            edit().SendMessage(EM_SETCODEPAGE, 65001);
            read.push_back(TextOf(edit()).str());
        })
        .Type("\xE3\x81\x82")  // あ in UTF-8, at the start of 日 (byte 5 is inside it)
        .Then([&] {
            read.push_back(TextOf(edit()).str());
            edit().SendMessage(EM_SETCODEPAGE, 20932);
        })
        .Type("X")  // after あ: byte 6 starts a piece in EUC-JP too
        .Then([&] {
            read.push_back(TextOf(edit()).str());
            edit().SendMessage(EM_SETCODEPAGE, 932);
            read.push_back(TextOf(edit()).str());
        })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    const std::string typed = "a\r\n\xE3\x81\x82\xE6\x97\xA5\xE6\x9C\xAC";
    const std::string both = "a\r\n\xE3\x81\x82X\xE6\x97\xA5\xE6\x9C\xAC";
    EXPECT_EQ(read, (std::vector<std::string>{doc, typed, both, both}));
}

// Characters pasted that code page 932 cannot hold read back as "?", each listed; shown as
// UTF-8 they are themselves again, read back as UTF-8, with the caret still after them.
TEST_P(EditRows, ACodePageSetAnewKeepsCharactersTheOldOneCouldNotHold) {
    TraceDialog dlg(kDocumentDialog);
    kowabi::ControlText pasted;
    std::string switched;
    auto edit = [&]() -> CWnd& { return *dlg.GetDlgItem(kDocument); };
    Script()
        .FocusControl(kDocument)
        .Then([&] {
            edit().SetWindowText("ab");
            edit().SendMessage(EM_SETSEL, 1, 1);
            ConformanceTest::CurrentStage().PutTextOnClipboard(u"é𠮷");
        })
        .Type("\x16")
        .Then([&] {
            pasted = edit().Peer()->ReadText(kDocument);
            edit().SendMessage(EM_SETCODEPAGE, 65001);
        })
        .Type("X")
        .Then([&] { switched = TextOf(edit()).str(); })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(pasted.text, "a??b");
    ASSERT_EQ(pasted.unheld.size(), 2u);
    EXPECT_EQ(pasted.unheld[0].at, 1u);
    EXPECT_EQ(pasted.unheld[0].c, U'é');
    EXPECT_EQ(pasted.unheld[1].at, 2u);
    EXPECT_EQ(pasted.unheld[1].c, U'\U00020BB7');
    EXPECT_EQ(switched, "a\xC3\xA9\xF0\xA0\xAE\xB7Xb");
}

// Emoji and variation sequences among marks, in each page: UTF-8 holds them as bytes, the
// Japanese pages as the references a browser makes. They read back byte for byte, copy to
// other programs as themselves, and typing after them adds only what was typed.
struct SequenceRow {
    int codePage;
    std::string bytes;
    const char* shown;  // UTF-8, what the copy gives
};

TEST_P(EditRows, SequencesAmongMarksReadBackAndCopyAsThemselves) {
    const std::string family = "&#128104;&#8205;&#128105;&#8205;&#128103;";
    const std::string flag = "&#127988;&#917607;&#917602;&#917619;&#917603;&#917620;&#917631;";
    const std::string heart = "&#10084;&#65039;";
    const char* const shown =
        "\u2764\uFE0F〖81〗\U00020BB7⇦\U0001F468\u200D\U0001F469\u200D\U0001F467"
        "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F\uFFFD";
    const SequenceRow rows[] = {
        {65001,
         "\u2764\uFE0F\x81\U00020BB7\r\U0001F468\u200D\U0001F469\u200D\U0001F467"
         "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F\uFFFD",
         shown},
        {932, heart + "\x81&#134071;\r" + family + flag + "&#65533;", shown},
        {20932, heart + "\x8F&#134071;\r" + family + flag + "&#65533;",
         "\u2764\uFE0F〖8F〗\U00020BB7⇦\U0001F468\u200D\U0001F469\u200D\U0001F467"
         "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F\uFFFD"},
    };
    for (const SequenceRow& row : rows) {
        SCOPED_TRACE(row.codePage);
        TraceDialog dlg(kDocumentDialog);
        std::string read, typed;
        QString copied;
        auto edit = [&]() -> CWnd& { return *dlg.GetDlgItem(kDocument); };
        Script()
            .FocusControl(kDocument)
            .Then([&] {
                edit().SendMessage(EM_SETCODEPAGE, static_cast<WPARAM>(row.codePage), TRUE);
                edit().SetWindowText(row.bytes.c_str());
                read = TextOf(edit()).str();
                edit().SendMessage(EM_SETSEL, 0, -1);
            })
            .Type("\x03")  // Ctrl+C
            .Then([&] {
                copied = QString::fromStdU16String(ConformanceTest::CurrentStage().ClipboardText());
                edit().SendMessage(EM_SETSEL, -1, -1);
            })
            .Type("x")
            .Then([&] { typed = TextOf(edit()).str(); })
            .Command(kQuit);
        EXPECT_EQ(dlg.DoModal(), kQuitCode);
        EXPECT_EQ(read, row.bytes);
        EXPECT_EQ(copied.toStdString(), row.shown);
        EXPECT_EQ(typed, row.bytes + "x");
    }
}

TEST_P(EditRows, TextSetAnewHasTheCaretAtItsStart) {
    TraceDialog dlg(kDocumentDialog);
    CString typed;
    Script()
        .FocusControl(kDocument)
        .Type("old")
        .Then([&] { dlg.GetDlgItem(kDocument)->SetWindowText("doc"); })
        .Type("X")
        .Then([&] { typed = TextOf(*dlg.GetDlgItem(kDocument)); })
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(typed, "Xdoc");
}

TEST_P(EditRows, ReadOnlyEditRefusesTypingUntilMadeWritable) {
    TraceDialog dlg(kDocumentDialog);
    CString refused, taken, refusedAgain;
    Script()
        .Then([&] { dlg.GetDlgItem(kViewer)->SetWindowText("view"); })
        .FocusControl(kViewer)
        .Type("X")
        .Then([&] {
            refused = TextOf(*dlg.GetDlgItem(kViewer));
            dlg.GetDlgItem(kViewer)->SendMessage(EM_SETREADONLY, FALSE);
        })
        .Type("Y")
        .Then([&] {
            taken = TextOf(*dlg.GetDlgItem(kViewer));
            dlg.GetDlgItem(kDocument)->SendMessage(EM_SETREADONLY, TRUE);
        })
        .FocusControl(kDocument)
        .Type("Z")
        .Then([&] { refusedAgain = TextOf(*dlg.GetDlgItem(kDocument)); })
        .Command(kQuit);
    dlg.DoModal();
    EXPECT_EQ(refused, "view");
    EXPECT_EQ(taken, "Yview");
    EXPECT_EQ(refusedAgain, "");
}

TEST_P(EditRows, EnterInTheDocumentIsALineEnd) {
    TraceDialog dlg(kDocumentDialog);
    CString text;
    Script()
        .FocusControl(kDocument)
        .Type("a")
        .Key(VK_RETURN)
        .Type("b")
        .Then([&] { text = TextOf(*dlg.GetDlgItem(kDocument)); })
        .Command(kQuit);
    EXPECT_EQ(dlg.DoModal(), kQuitCode);
    EXPECT_EQ(text, "a\r\nb");
}
KOWABI_BOTH_BACKENDS(EditRows);

}  // namespace
}  // namespace kowabi::testing
