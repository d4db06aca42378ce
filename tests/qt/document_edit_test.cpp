// The document edit beyond the keys of the editing table: what the clipboard carries to other
// programs and back, and the other ways text changes (input methods, drops, the mouse, undo).
#include "platform/qt/document_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtTest/QTest>

#include "platform/qt/soft_lines.h"
#include "tests/edit/edit_table.h"

namespace kowabi::qt {
namespace {

using kowabi::testing::Bytes;
using kowabi::testing::Hex;

class DocumentEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        edit_.resize(400, 200);
        edit_.show();
        QApplication::clipboard()->clear();
    }

    std::string ReadBack() { return Hex(edit_.Bytes().bytes); }

    void Select(int anchor, int caret) {
        QTextCursor cursor = edit_.textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(caret, QTextCursor::KeepAnchor);
        edit_.setTextCursor(cursor);
    }

    // The middle of the caret's rectangle at a position of the text.
    QPoint PointAt(int position) {
        QTextCursor cursor = edit_.textCursor();
        cursor.setPosition(position);
        return edit_.cursorRect(cursor).center();
    }

    // The middle of the character at a position, halfway between the carets around it.
    QPoint MiddleOf(int position) {
        const QPoint a = PointAt(position);
        const QPoint b = PointAt(position + 1);
        return {(a.x() + b.x()) / 2, a.y()};
    }

    const QString format_ = DocumentEdit::BytesFormat(932);
    DocumentEdit edit_{932, nullptr};
};

TEST_F(DocumentEditTest, OtherProgramsGetCleanTextAndTheBytesTravelBeside) {
    // A ⇦ 〖81〗 纊(NEC) CR LF B: the marks show as glyphs, their carriers stay behind.
    const std::string bytes = Bytes("41 0D 81 ED 40 0D 0A 42");
    edit_.SetBytes(bytes);
    edit_.selectAll();
    QTest::keyClick(&edit_, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QString::fromUtf8("A⇦〖81〗纊\nB"));
    EXPECT_EQ(Hex(data->data(format_).toStdString()), Hex(bytes));
}

TEST_F(DocumentEditTest, PastedTextOfOtherProgramsReadsBackInTheCodePage) {
    QApplication::clipboard()->setText(QString::fromUtf8("é日\r\nx"));
    QTest::keyClick(&edit_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ReadBack(), "3F 93 FA 0D 0A 78");
    EXPECT_EQ(edit_.Bytes().replaced, 1);  // é
}

TEST_F(DocumentEditTest, PastingTheBytesFormatInsertsExactlyThoseBytes) {
    auto* data = new QMimeData;
    data->setText("not these");
    data->setData(format_, QByteArray("\x0D\x81\xFA\x5B", 4));  // ⇦ 〖81〗 ∵(IBM row)
    QApplication::clipboard()->setMimeData(data);
    edit_.SetBytes("ab");
    Select(1, 1);
    QTest::keyClick(&edit_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ReadBack(), "61 0D 81 FA 5B 62");
}

TEST_F(DocumentEditTest, ACopyOfCharactersThePageCannotHoldPastesBackAsThem) {
    edit_.SetBytes(Bytes("81"));
    edit_.moveCursor(QTextCursor::End);
    edit_.insertPlainText(QString::fromUtf8("\U00020BB7野"));
    edit_.selectAll();
    QTest::keyClick(&edit_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("〖81〗\U00020BB7野"));
    edit_.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit_, Qt::Key_V, Qt::ControlModifier);
    const codec::ReadBack back = edit_.Bytes();
    EXPECT_EQ(Hex(back.bytes), "81 3F 96 EC 81 3F 96 EC");
    ASSERT_EQ(back.unheld.size(), 2u);
    EXPECT_EQ(back.unheld[1].c, U'\U00020BB7');
}

TEST_F(DocumentEditTest, UndoAndRedoTakeAndGiveMarksWhole) {
    edit_.SetBytes(Bytes("41 0D 81"));
    edit_.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit_, Qt::Key_Backspace);
    QTest::keyClick(&edit_, Qt::Key_Backspace);
    EXPECT_EQ(ReadBack(), "41");
    QTest::keyClick(&edit_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ReadBack(), "41 0D");
    QTest::keyClick(&edit_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ReadBack(), "41 0D 81");
    QTest::keyClick(&edit_, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ReadBack(), "41 0D");
}

TEST_F(DocumentEditTest, AMarkIsOneCharacterOfTheDocumentWhateverRemovesIt) {
    // Any editing path (an input method, a program's cursor) sees 〖81〗 as one character.
    edit_.SetBytes(Bytes("41 81 20"));
    EXPECT_EQ(edit_.document()->characterCount(), 4);  // A, the mark, space, the end
    QTextCursor cursor = edit_.textCursor();
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    EXPECT_EQ(ReadBack(), "41 20");
    edit_.undo();
    EXPECT_EQ(ReadBack(), "41 81 20");
}

TEST_F(DocumentEditTest, AnInputMethodReplacingPartOfAMarkTakesItWhole) {
    edit_.SetBytes(Bytes("41 0A"));  // A ⇩
    edit_.moveCursor(QTextCursor::End);
    // Commit "x" in place of the one character before the caret: the mark.
    QInputMethodEvent commit;
    commit.setCommitString("x", -1, 1);
    QApplication::sendEvent(&edit_, &commit);
    EXPECT_EQ(ReadBack(), "41 78");
}

TEST_F(DocumentEditTest, TextPutRightAfterAMarkIsPlainText) {
    edit_.SetBytes(Bytes("81"));  // 〖81〗
    QTextCursor cursor(edit_.document());
    cursor.setPosition(1);  // right after the mark: the text takes no part of its format
    cursor.insertText("y");
    EXPECT_EQ(ReadBack(), "81 79");
}

TEST_F(DocumentEditTest, ADropOnAMarkGoesBesideIt) {
    edit_.SetBytes(Bytes("81 20"));  // 〖81〗 space
    const QPoint on = MiddleOf(0);
    auto* data = new QMimeData;
    data->setText("z");
    QDragEnterEvent enter(on, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit_.viewport(), &enter);
    QDragMoveEvent move(on, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit_.viewport(), &move);
    QDropEvent drop(on, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit_.viewport(), &drop);
    const std::string back = ReadBack();
    EXPECT_TRUE(back == "7A 81 20" || back == "81 7A 20") << back;
    delete data;
}

TEST_F(DocumentEditTest, AClickOnAMarkLandsAtAnEdge) {
    edit_.SetBytes(Bytes("41 81 20"));  // the mark is the character at 1
    for (const int dx : {-3, 0, 3}) {
        QTest::mouseClick(edit_.viewport(), Qt::LeftButton, {}, MiddleOf(1) + QPoint(dx, 0));
        const int caret = edit_.textCursor().position();
        EXPECT_TRUE(caret == 1 || caret == 2) << "clicked " << dx << " off its middle: " << caret;
    }
}

TEST_F(DocumentEditTest, AMouseSelectionTakesWholeMarks) {
    edit_.SetBytes(Bytes("41 81 20"));
    QTest::mousePress(edit_.viewport(), Qt::LeftButton, {}, PointAt(0));
    QTest::mouseMove(edit_.viewport(), MiddleOf(1));
    QTest::mouseRelease(edit_.viewport(), Qt::LeftButton, {}, MiddleOf(1));
    QTest::keyClick(&edit_, Qt::Key_X, Qt::ControlModifier);
    const std::string rest = ReadBack();
    EXPECT_TRUE(rest == "20" || rest == "81 20") << rest;
}

// A reference a browser made for 𠮷 is one unit on the real edit, as a mark is.
struct ReferenceKeys {
    const char* keys;  // as in the editing table
    const char* expected;
};

TEST_F(DocumentEditTest, KeysTakeAReferenceShownAsItsCharacterWhole) {
    const ReferenceKeys rows[] = {
        {"H R R 'x'", "a&#134071;xb"},    // Right steps over it whole
        {"E L L 'x'", "ax&#134071;b"},    // and Left
        {"H R SR CUT", "ab"},             // Shift+Right selects it whole
        {"H R R BS", "ab"},               // Backspace takes it whole
        {"H R DEL", "ab"},                // and Delete
        {"H R R 'y' BS", "a&#134071;b"},  // typing right after it is text of its own
    };
    for (const ReferenceKeys& row : rows) {
        edit_.SetCodePage(932, true);
        edit_.SetBytes("a&#134071;b");
        for (const auto& key : kowabi::testing::ParseKeys(row.keys)) {
            using K = kowabi::testing::EditKey;
            const Qt::KeyboardModifiers shift = key.shift ? Qt::ShiftModifier : Qt::NoModifier;
            if (key.kind == K::Home) QTest::keyClick(&edit_, Qt::Key_Home, shift);
            if (key.kind == K::End) QTest::keyClick(&edit_, Qt::Key_End, shift);
            if (key.kind == K::Right) QTest::keyClick(&edit_, Qt::Key_Right, shift);
            if (key.kind == K::Left) QTest::keyClick(&edit_, Qt::Key_Left, shift);
            if (key.kind == K::Backspace) QTest::keyClick(&edit_, Qt::Key_Backspace);
            if (key.kind == K::Delete) QTest::keyClick(&edit_, Qt::Key_Delete);
            if (key.kind == K::Cut) QTest::keyClick(&edit_, Qt::Key_X, Qt::ControlModifier);
            if (key.kind == K::Type) QTest::keyClicks(&edit_, QString::fromStdString(key.text));
        }
        EXPECT_EQ(edit_.Bytes().bytes, row.expected) << row.keys;
    }
    // Other programs get the character, the program's own paste the bytes.
    edit_.SetBytes("&#134071;");
    edit_.selectAll();
    QTest::keyClick(&edit_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("\U00020BB7"));
    EXPECT_EQ(QApplication::clipboard()->mimeData()->data(format_).toStdString(), "&#134071;");
}

TEST_F(DocumentEditTest, AnAltChordTypesNothing) {
    // Alt with a letter that names no menu must not edit the document behind the user's back.
    edit_.SetBytes("ab");
    QTest::keyClick(&edit_, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(&edit_, Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(&edit_, Qt::Key_X);
    EXPECT_EQ(ReadBack(), Hex("xab"));
}

// A text set anew, over one scrolled to its end with a selection: the caret at the start,
// nothing selected, the top in view, and typing goes in before the text.
TEST_F(DocumentEditTest, ATextSetAnewStartsAtItsTopWithTheCaretBeforeIt) {
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += "field" + std::to_string(i) + "=value\r\n";
    edit_.SetBytes(lines);
    edit_.selectAll();
    edit_.verticalScrollBar()->setValue(edit_.verticalScrollBar()->maximum());
    edit_.SetBytes(lines);
    const QTextCursor caret = edit_.textCursor();
    EXPECT_EQ(caret.position(), 0);
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_EQ(edit_.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(edit_.viewport()->rect().contains(edit_.cursorRect()));
    QTest::keyClicks(&edit_, "xy");
    EXPECT_EQ(edit_.Bytes().bytes, "xy" + lines);
}

// Loading lays out what it shows and what the scroll bar needs, the last screenful: not the
// screens of text between where a caret went along with the text and its start.
TEST_F(DocumentEditTest, ALoadLaysOutAboutAScreenfulOfALongText) {
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += "line " + std::to_string(i) + "\r\n";
    edit_.SetBytes(lines);
    const int lineHeight = edit_.fontMetrics().lineSpacing();
    const int screen = edit_.viewport()->height() / lineHeight + 1;
    int laidOut = 0;
    for (QTextBlock b = edit_.document()->firstBlock(); b.isValid(); b = b.next())
        laidOut += b.layout()->lineCount() > 0 ? 1 : 0;
    EXPECT_LE(laidOut, 2 * screen) << "a screen holds " << screen << " lines";
}

// A line longer than the edit lays out in one piece is held in soft pieces: no part of the
// text, the bytes or the clipboard, and no place the caret stops twice.
class LongLineTest : public DocumentEditTest {
  protected:
    // 1024 'a' then 1024 'b': one line, split after the last 'a'.
    const std::string line_ = std::string(1024, 'a') + std::string(1024, 'b');
};

TEST_F(LongLineTest, ReadsBackWholeAndCopiesWithoutBreaks) {
    std::string bytes;
    for (int i = 0; i < 700; ++i) bytes += "x\x81\r";  // marks across every piece boundary
    edit_.SetBytes(bytes);
    EXPECT_GT(edit_.document()->blockCount(), 1);
    EXPECT_EQ(Hex(edit_.Bytes().bytes), Hex(bytes));
    edit_.selectAll();
    QTest::keyClick(&edit_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QApplication::clipboard()->text().contains('\n'));
    EXPECT_EQ(Hex(QApplication::clipboard()->mimeData()->data(format_).toStdString()), Hex(bytes));
}

TEST_F(LongLineTest, APastedMegabyteLineIsHeldInPiecesAsALoadsIs) {
    const std::string line(1 << 20, 'p');
    QApplication::clipboard()->setText(QString::fromStdString(line));
    edit_.SetBytes("ab");
    edit_.SetByteSelection(1, 1);
    QTest::keyClick(&edit_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_GE(edit_.document()->blockCount(), static_cast<int>(line.size() / kSoftLine));
    EXPECT_TRUE(edit_.Bytes().bytes == "a" + line + "b") << "no line break may come of a soft one";
    edit_.selectAll();
    QTest::keyClick(&edit_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().size(), static_cast<qsizetype>(line.size() + 2));
    // A line break pasted is one.
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    edit_.SetBytes("ab");
    edit_.SetByteSelection(1, 1);
    QTest::keyClick(&edit_, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit_.Bytes().bytes, "ax\r\nyb");
}

TEST_F(LongLineTest, ArrowsAndDeletionCrossAPieceBoundaryAsOneStep) {
    edit_.SetBytes(line_);
    ASSERT_EQ(edit_.document()->blockCount(), 2);
    edit_.SetByteSelection(1023, 1023);
    QTest::keyClick(&edit_, Qt::Key_Right);  // after the last 'a'
    QTest::keyClick(&edit_, Qt::Key_Right);  // after the first 'b'
    QTest::keyClicks(&edit_, "x");
    EXPECT_EQ(edit_.Bytes().bytes, std::string(1024, 'a') + "bx" + std::string(1023, 'b'));

    edit_.SetBytes(line_);
    edit_.SetByteSelection(1024, 1024);
    QTest::keyClick(&edit_, Qt::Key_Backspace);
    EXPECT_EQ(edit_.Bytes().bytes, std::string(1023, 'a') + std::string(1024, 'b'));
    edit_.SetBytes(line_);
    edit_.SetByteSelection(1024, 1024);
    QTest::keyClick(&edit_, Qt::Key_Delete);
    EXPECT_EQ(edit_.Bytes().bytes, std::string(1024, 'a') + std::string(1023, 'b'));
}

TEST_F(LongLineTest, EnterMakesALineBreakAndUndoTakesItBack) {
    for (const int at : {1024, 1500}) {  // at the piece boundary, and inside a piece
        edit_.SetBytes(line_);
        edit_.SetByteSelection(at, at);
        QTest::keyClick(&edit_, Qt::Key_Return);
        std::string broken = line_;
        broken.insert(static_cast<size_t>(at), "\r\n");
        EXPECT_EQ(edit_.Bytes().bytes, broken) << at;
        QTest::keyClick(&edit_, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit_.Bytes().bytes, line_) << at;
    }
}

}  // namespace
}  // namespace kowabi::qt
