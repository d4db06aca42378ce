// Controls of the Qt backend: texts across the boundary, read-only mode, caret and selection.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest/QTest>

#include "platform/qt/qt_window.h"
#include "platform/win_types.h"
#include "tests/quiet_events.h"

namespace kowabi::qt {
namespace {

// Builds one window from a template holding two document edits, a label, a field and a button, and
// checks what crosses between control ids and the Qt widgets beneath. A test sets and reads texts
// and selections through the window by id, then looks at the real widget through ControlWidget.
// The document edits exchange code page 932 bytes, the other controls UTF-8. Commands sent by the
// window are collected in the events object, which has to outlive it.
struct IgnoredEvents : kowabi::testing::QuietEvents {
    std::vector<int> commands;
    void RawCommand(int id) override { commands.push_back(id); }
};

// The numbers do not follow the template's order: the label has a higher id than the field, yet
// stands before it in kControls.
enum Id {
    kDocument = 1000,
    kReadOnlyDocument = 1001,
    kField = 1002,
    kLabel = 1003,
    kButton = 1004
};

// Order matters here: the label comes directly before the field, which the mnemonic test expects
// as its buddy. The 932 at the end of the two documents is the code page of their bytes.
constexpr ControlTemplate kControls[] = {
    {kDocument, ControlKind::Edit, "", 0, 0, 120, 60,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 932},
    {kReadOnlyDocument, ControlKind::Edit, "", 0, 60, 120, 20,
     WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, 932},
    {kLabel, ControlKind::Static, "&Folder:", 0, 80, 30, 10, WS_CHILD | WS_VISIBLE},
    {kField, ControlKind::Edit, "初期値", 30, 80, 90, 12, WS_CHILD | WS_VISIBLE | WS_BORDER},
    {kButton, ControlKind::Button, "OK", 0, 95, 40, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
};
constexpr DialogTemplate kDialog = {300,
                                    "Controls",
                                    0,
                                    0,
                                    120,
                                    110,
                                    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
                                    0,
                                    0,
                                    "ＭＳ Ｐゴシック",
                                    9,
                                    kControls};

class QtControlTest : public ::testing::Test {
  protected:
    // Declared before the window, which is handed this object when it is constructed; members are
    // destroyed in reverse order, so the window goes first.
    IgnoredEvents events;
    QtWindow window{kDialog, nullptr, events, nullptr};

    // The cast gives null if the control is not a multi-line edit, so a wrong widget kind does not
    // pass unnoticed.
    QPlainTextEdit* Document() const {
        return qobject_cast<QPlainTextEdit*>(window.ControlWidget(kDocument));
    }
};

struct RoundTrip {
    const char* name;
    std::string bytes;
};

// Document bytes come back from the real edit exactly as they went in.
TEST_F(QtControlTest, DocumentBytesRoundTripThroughTheEdit) {
    const RoundTrip cases[] = {
        {"kanji and CR LF", "\x95\xb6\x8e\x9a\r\n\x8e\x9a"},  // 文字 CR LF 字
        {"lone CR and lone LF", "a\rb\nc"},
        {"half-width kana", "\xb6\xc5"},                           // ｶﾅ
        {"bytes no character holds", "\x80\xa0\xfd\xfe\xff\x81"},  // the last a lead byte alone
        {"NEC-selected duplicate", "\xed\x40"},  // 纊, written back as FA5C by the code page
        {"no-break space lookalikes and tabs", "\t\x81\x40 x"},  // tab, ideographic space
        {"empty", ""},
    };
    // One window serves all cases, so each text also has to replace the one before; the empty case
    // comes last and shows that nothing of the old text is left.
    for (const RoundTrip& c : cases) {
        window.SetText(kDocument, c.bytes);
        // Encoding the shown characters afresh would not be enough: 纊 from ED 40 would come back
        // as FA 5C, and the comparison would fail.
        EXPECT_EQ(window.Text(kDocument), c.bytes) << c.name;
    }
}

TEST_F(QtControlTest, DocumentTextShowsAsJapaneseLines) {
    window.SetText(kDocument, "\x82\xb1\x82\xf1\r\n\x82\xc9\x82\xbf\x82\xcd");  // こん CR LF にちは
    // CR LF must make one break; taken as two line ends it would give three blocks.
    EXPECT_EQ(Document()->document()->blockCount(), 2);
    EXPECT_EQ(Document()->document()->firstBlock().text(), QString::fromUtf8("こん"));
    EXPECT_EQ(Document()->document()->lastBlock().text(), QString::fromUtf8("にちは"));
}

TEST_F(QtControlTest, OtherTextsAreUtf8) {
    // Read before any SetText, so this is the text the template gave the field.
    EXPECT_EQ(window.Text(kField), "初期値");
    EXPECT_EQ(qobject_cast<QLineEdit*>(window.ControlWidget(kField))->text(),
              QString::fromUtf8("初期値"));
    window.SetText(kField, "C:\\一時");
    EXPECT_EQ(window.Text(kField), "C:\\一時");
    EXPECT_EQ(window.Text(kButton), "OK");
    // The & comes back as written; it is not stripped although it marks a mnemonic.
    EXPECT_EQ(window.Text(kLabel), "&Folder:");
}

TEST_F(QtControlTest, ALabelsMnemonicFocusesTheControlAfterIt) {
    auto* label = qobject_cast<QLabel*>(window.ControlWidget(kLabel));
    EXPECT_EQ(label->buddy(), window.ControlWidget(kField));
}

TEST_F(QtControlTest, ButtonsSendTheirIdAndTheTemplateNamesTheDefault) {
    auto* button = qobject_cast<QPushButton*>(window.ControlWidget(kButton));
    EXPECT_TRUE(button->isDefault());
    button->click();
    // Comparing the whole list shows that one click sends exactly one command.
    EXPECT_EQ(events.commands, std::vector<int>{kButton});
}

TEST_F(QtControlTest, ReadOnlyRefusesTypingButKeepsACaret) {
    auto* fixed = qobject_cast<QPlainTextEdit*>(window.ControlWidget(kReadOnlyDocument));
    EXPECT_TRUE(fixed->isReadOnly());
    window.SetText(kDocument, "ab");
    window.SetReadOnly(kDocument, true);
    QTest::keyClicks(Document(), "xy");
    EXPECT_EQ(window.Text(kDocument), "ab");
    // Without this flag a read-only edit could not be moved through or selected in by keyboard.
    EXPECT_TRUE(Document()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    window.SetReadOnly(kDocument, false);
    // Puts the caret behind "ab"; typed at the start, the letter would give "cab".
    Document()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Document(), "c");
    EXPECT_EQ(window.Text(kDocument), "abc");
}

TEST_F(QtControlTest, SelectionIsGivenInBytesOfTheDocument) {
    // あ CR LF いう: two-byte characters and a two-byte line end that is one character.
    window.SetText(kDocument, "\x82\xa0\r\n\x82\xa2\x82\xa4");
    // Bytes 0-1 are あ, 2-3 CR LF, 4-5 い and 6-7 う, so 4 to 8 covers the last two characters, which
    // are positions 2 to 4 in Qt.
    window.SetSelection(kDocument, 4, 8);
    QTextCursor cursor = Document()->textCursor();
    EXPECT_EQ(cursor.selectedText(), QString::fromUtf8("いう"));
    EXPECT_EQ(cursor.position(), 4);  // the caret at the end
    // A start behind the end keeps its direction: byte 6 is character 3 and becomes the anchor,
    // byte 2 is character 1 and gets the caret.
    window.SetSelection(kDocument, 6, 2);
    cursor = Document()->textCursor();
    EXPECT_EQ(cursor.position(), 1);
    EXPECT_EQ(cursor.anchor(), 3);
    window.SetSelection(kDocument, 0, -1);                         // all of it
    EXPECT_EQ(Document()->textCursor().selectedText().size(), 4);  // あ, the break, い, う
}

TEST_F(QtControlTest, ScrollCaretBringsTheCaretIntoView) {
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "line\r\n";
    window.SetText(kDocument, lines);
    // The edit has to be laid out before its scroll bar has a range; the ASSERT below makes sure
    // that there is something to scroll back from.
    window.Dialog()->show();
    QScrollBar* bar = Document()->verticalScrollBar();
    // Moves the view but not the caret, so the two are apart before the caret is set to the start.
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 0);
    window.SetSelection(kDocument, 0, 0);
    window.ScrollCaret(kDocument);
    EXPECT_EQ(bar->value(), 0);
    window.Dialog()->hide();
}

TEST_F(QtControlTest, LongLinesWrapInsteadOfScrolling) {
    window.SetText(kDocument, std::string(400, 'w'));
    window.Dialog()->show();
    // The text is a single block, so more than one layout line means that it was wrapped.
    EXPECT_GT(Document()->document()->firstBlock().layout()->lineCount(), 1);
    EXPECT_EQ(Document()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Document()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    window.Dialog()->hide();
}

}  // namespace
}  // namespace kowabi::qt
