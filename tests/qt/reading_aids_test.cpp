// The document edit's reading aids drawn on the real widget: field names in a colour between
// the text's and the background's, a rule above each line a submission starts at, in a light
// and a dark palette; and drawing them changes nothing of the document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest/QTest>
#include <string>

#include "platform/qt/document_edit.h"
#include "platform/qt/soft_lines.h"

namespace kowabi::qt {
namespace {

// Two submissions; the second's first value is longer than a soft piece, and holds a lone CR
// and a byte that is no character (both marks).
std::string Form() {
    return "name=Taro\r\nmail=t@example.jp\r\nname=" + std::string(3000, 'x') +
           "\r\x81 y\r\nmail=h@example.jp\r\n";
}
constexpr int kSecond = 30;  // where the second submission starts

int SoftBlocks(const QTextDocument& document) {
    int soft = 0;
    for (QTextBlock b = document.firstBlock(); b.isValid(); b = b.next()) soft += IsSoft(b);
    return soft;
}

class ReadingAidsTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {  // dark: light text on a dark background
            QPalette dark = edit_.palette();
            dark.setColor(QPalette::Base, QColor(30, 30, 30));
            dark.setColor(QPalette::Text, QColor(230, 230, 230));
            edit_.setPalette(dark);
        }
        edit_.resize(500, 300);
        edit_.show();
        edit_.SetBytes(Form());
        edit_.document()->setModified(false);  // as the control has it after a text set anew
    }

    QImage Shot() {
        QApplication::processEvents();  // laid out at the size it has, scroll bar and all
        QImage image(edit_.viewport()->size(), QImage::Format_RGB32);
        edit_.viewport()->render(&image);
        return image;
    }
    // The image row of the top of the line that starts at document position `position`.
    int LineTop(int position) {
        QTextCursor cursor(edit_.document());
        cursor.setPosition(position);
        return edit_.cursorRect(cursor).top();
    }
    // Whether the colour lies strictly between the text's and the background's, channel by
    // channel (all three: the palettes are grey).
    bool Between(QColor c) {
        const int text = edit_.palette().color(QPalette::Text).red();
        const int base = edit_.palette().color(QPalette::Base).red();
        return c.red() > std::min(text, base) && c.red() < std::max(text, base);
    }

    DocumentEdit edit_{932, nullptr};
};

TEST_P(ReadingAidsTest, DrawingThemChangesNoByteAndMakesNoChange) {
    const int soft = SoftBlocks(*edit_.document());
    ASSERT_GT(soft, 0);
    edit_.SetReadingAids({true, {kSecond}, {}});
    for (int i = 0; i < 3; ++i) {
        Shot();
        edit_.verticalScrollBar()->setValue(i * 2);
    }
    EXPECT_FALSE(edit_.document()->isModified());
    EXPECT_EQ(edit_.document()->availableUndoSteps(), 0);
    EXPECT_EQ(SoftBlocks(*edit_.document()), soft);
    EXPECT_EQ(edit_.Bytes().bytes, Form());
    EXPECT_EQ(edit_.GetReadingAids().submissionEnds, std::vector<int>{kSecond});
}

TEST_P(ReadingAidsTest, NamesAreQuieterAndARuleStandsAboveASubmissionsFirstLine) {
    const QImage plain = Shot();
    edit_.SetReadingAids({true, {kSecond}, {}});
    const QImage aided = Shot();

    // The names of the field lines, not the soft pieces of the long one.
    QStringList names;
    for (const QTextEdit::ExtraSelection& s : edit_.extraSelections()) {
        names << s.cursor.selectedText();
        EXPECT_TRUE(Between(s.format.foreground().color()));
    }
    EXPECT_EQ(names, (QStringList{"name", "mail", "name"}));

    // Right of the text, rows differ only where the rule is: above the third line, in a
    // colour of the theme.
    const int x = aided.width() - 10;
    const int rule = LineTop(edit_.document()->findBlockByNumber(2).position());
    std::vector<int> differing;
    for (int y = 0; y < aided.height(); ++y) {
        if (aided.pixel(x, y) != plain.pixel(x, y)) differing.push_back(y);
    }
    ASSERT_EQ(differing.size(), 1u);
    EXPECT_NEAR(differing[0], rule, 1);
    EXPECT_TRUE(Between(aided.pixelColor(x, differing[0])));

    // A text set anew has none.
    edit_.SetBytes(Form());
    EXPECT_EQ(Shot(), plain);
    EXPECT_TRUE(edit_.extraSelections().isEmpty());
}

// A line that goes on with a value (it held a CR LF) begins no field: no name is drawn on it.
TEST_P(ReadingAidsTest, NoNameOnALineThatGoesOnWithAValue) {
    edit_.SetBytes("m=Hi\r\nx=y\r\nn=1\r\n");
    edit_.SetReadingAids({true, {}, {6}});
    Shot();
    QStringList names;
    for (const QTextEdit::ExtraSelection& s : edit_.extraSelections())
        names << s.cursor.selectedText();
    EXPECT_EQ(names, (QStringList{"m", "n"}));
    EXPECT_EQ(edit_.GetReadingAids().valueLines, std::vector<int>{6});
}

// Undo and redo bring back the aids of the text they bring back: a rule taken by joining its
// line to the one above returns with the line, and goes again with the join.
TEST_P(ReadingAidsTest, UndoAndRedoBringBackTheAidsOfTheTextTheyBringBack) {
    edit_.SetBytes("a=1\r\nb=2\r\nc=3\r\nd=4\r\n");
    edit_.SetReadingAids({true, {5, 15}, {}});
    const auto ends = [this] { return edit_.GetReadingAids().submissionEnds; };
    QTextCursor cursor(edit_.document()->findBlockByNumber(1));
    edit_.setTextCursor(cursor);
    QTest::keyClick(&edit_, Qt::Key_Backspace);  // "a=1b=2": the rule at 5 goes
    cursor.movePosition(QTextCursor::End);
    edit_.setTextCursor(cursor);
    QTest::keyClicks(&edit_, "x");  // a step of its own after the join
    EXPECT_EQ(ends(), std::vector<int>{13});
    edit_.undo();
    edit_.undo();
    EXPECT_EQ(edit_.Bytes().bytes, "a=1\r\nb=2\r\nc=3\r\nd=4\r\n");
    EXPECT_EQ(ends(), (std::vector<int>{5, 15}));
    edit_.redo();
    EXPECT_EQ(ends(), std::vector<int>{13});
    edit_.undo();
    // A new edit from here keeps the aids the undo brought back.
    cursor.setPosition(0);
    edit_.setTextCursor(cursor);
    QTest::keyClicks(&edit_, "z");
    EXPECT_EQ(ends(), (std::vector<int>{6, 16}));
    edit_.undo();
    EXPECT_EQ(ends(), (std::vector<int>{5, 15}));
}

INSTANTIATE_TEST_SUITE_P(Palettes, ReadingAidsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace kowabi::qt
