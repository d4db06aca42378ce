// The real document edit (QPlainTextEdit, offscreen) in UTF-8 and EUC-JP: random documents
// come back exactly, keys and the clipboard take marks whole, other programs get the text
// as shown, and the edit shows the same bytes again in another code page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QtTest/QTest>
#include <random>

#include "platform/qt/document_edit.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/soft_lines.h"
#include "tests/edit/code_page_documents.h"
#include "tests/edit/edit_table.h"
#include "tests/edit/utf8_sequences.h"

namespace kowabi::qt {
namespace {

using kowabi::testing::Bytes;
using kowabi::testing::Hex;

class RealEditPage : public ::testing::TestWithParam<int> {};

TEST_P(RealEditPage, AnyBytesComeBackFromTheEdit) {
    DocumentEdit edit(GetParam(), nullptr);
    edit.SetCodePage(GetParam(), true);  // references shown as characters, as the window does
    std::mt19937 rng(GetParam());
    for (int n = 0; n < 3000; ++n) {
        const std::string bytes = kowabi::testing::RandomDocument(rng, GetParam());
        edit.SetBytes(bytes);
        const codec::ReadBack back = edit.Bytes();
        ASSERT_EQ(Hex(back.bytes), Hex(bytes)) << "case " << n;
        ASSERT_EQ(back.replaced, 0) << "case " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, RealEditPage, ::testing::Values(932, 65001, 20932));

TEST(RealEditPages, EveryUtf8SequenceShowsAndCopiesAsItselfBesideMarks) {
    for (const kowabi::testing::Utf8Sequence& s : kowabi::testing::kUtf8Sequences) {
        DocumentEdit edit(65001, nullptr);
        const std::string bytes = std::string(s.text) + kowabi::testing::kMarksAfter;
        edit.SetBytes(bytes);
        // The characters stand in the edit's document as themselves, each mark as one object.
        const QString text = QString::fromUtf8(s.text);
        EXPECT_TRUE(edit.document()->toRawText().startsWith(text)) << s.name;
        EXPECT_EQ(edit.document()->characterCount(), text.size() + 2 + 1) << s.name;
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), text + QString::fromUtf8(kowabi::testing::kMarksAfterShown))
            << s.name;
        EXPECT_EQ(Hex(data->data(DocumentEdit::BytesFormat(65001)).toStdString()), Hex(bytes));
        EXPECT_EQ(Hex(edit.Bytes().bytes), Hex(bytes)) << s.name;
    }
}

struct Case {
    int codePage;
    const char* bytes;
    const char* keys;  // as in the editing table
    const char* expected;
};

const Case kCases[] = {
    {65001, "41 E6 97 42", "R DEL", "41 97 42"},  // 〖E6〗 goes whole
    {65001, "41 E6 97 42", "E BS BS", "41 E6"},   // so does 〖97〗, then B
    {65001, "F0 9F 98 80 41", "R BS", "41"},      // the emoji, both halves
    {65001, "C2 A0 0D", "SE COPY E PASTE", "C2 A0 0D C2 A0 0D"},
    {65001, "E6 97 A5", "E '本'", "E6 97 A5 E6 9C AC"},
    {20932, "8F B0 A1 41", "SR CUT E PASTE", "41 8F B0 A1"},  // a three-byte character
    {20932, "41 8F B0", "E BS 'ｱ'", "41 8F 8E B1"},
    {20932, "C6 FC", "E '😀'", "C6 FC 3F"},
};

void PressKeys(DocumentEdit& edit, const std::string& keys) {
    for (const auto& key : kowabi::testing::ParseKeys(keys)) {
        using K = kowabi::testing::EditKey;
        const Qt::KeyboardModifiers shift = key.shift ? Qt::ShiftModifier : Qt::NoModifier;
        switch (key.kind) {
            case K::Right:
                QTest::keyClick(&edit, Qt::Key_Right, shift);
                break;
            case K::End:
                QTest::keyClick(&edit, Qt::Key_End, shift);
                break;
            case K::Backspace:
                QTest::keyClick(&edit, Qt::Key_Backspace);
                break;
            case K::Delete:
                QTest::keyClick(&edit, Qt::Key_Delete);
                break;
            case K::Cut:
                QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
                break;
            case K::Copy:
                QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
                break;
            case K::Paste:
                QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
                break;
            case K::Type:
                // Characters as an input method sends them: no key, only text.
                for (uint c : QString::fromUtf8(key.text).toUcs4()) {
                    const char32_t one = c;
                    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier,
                                    QString::fromUcs4(&one, 1));
                    QApplication::sendEvent(&edit, &press);
                }
                break;
            default:
                FAIL() << "no such key in these cases";
        }
    }
}

TEST(RealEditPages, KeysAndTheClipboardTakeMarksWhole) {
    for (const Case& c : kCases) {
        DocumentEdit edit(c.codePage, nullptr);
        edit.SetBytes(Bytes(c.bytes));
        PressKeys(edit, c.keys);
        EXPECT_EQ(Hex(edit.Bytes().bytes), Hex(Bytes(c.expected)))
            << c.codePage << ": " << c.bytes << " / " << c.keys;
    }
}

TEST(RealEditPages, OtherProgramsGetTheTextAsShown) {
    // 日本 and a lone CR in each page: the clipboard's text is the same Unicode.
    const struct {
        int codePage;
        const char* bytes;
    } twins[] = {{932, "93 FA 96 7B 0D 0D 0A"},
                 {65001, "E6 97 A5 E6 9C AC 0D 0D 0A"},
                 {20932, "C6 FC CB DC 0D 0D 0A"}};
    for (const auto& twin : twins) {
        DocumentEdit edit(twin.codePage, nullptr);
        edit.SetBytes(Bytes(twin.bytes));
        edit.selectAll();
        edit.copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("日本⇦\n"))
            << twin.codePage;
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        EXPECT_EQ(Hex(data->data(DocumentEdit::BytesFormat(twin.codePage)).toStdString()),
                  Hex(Bytes(twin.bytes)));
    }
}

// Shown again in another page, a long document keeps the caret on its line, also past a
// line long enough to be held in soft pieces, and keeps it in view.
TEST(RealEditPages, ANewCodePageKeepsTheCaretsLine) {
    std::string doc;
    for (int line = 0; line < 300; ++line) {
        doc += line == 100 ? std::string(5000, 'x') : "\xE6\x97\xA5 line";
        doc += "\r\n";
    }
    DocumentEdit edit(65001, nullptr);
    edit.resize(400, 300);
    edit.show();
    edit.SetBytes(doc);
    const size_t late = doc.find("\xE6\x97\xA5 line\r\n", doc.size() - 500);
    edit.SetByteSelection(static_cast<int>(late + 3), static_cast<int>(late + 3));
    auto lineOfCaret = [&] {
        const QString before = edit.toPlainText().left(edit.textCursor().position());
        return before.count(QChar::ParagraphSeparator) + before.count(QLatin1Char('\n'));
    };
    const auto lineBefore = lineOfCaret();
    for (int page : {932, 20932, 65001}) {
        edit.SetCodePage(page);
        EXPECT_EQ(Hex(edit.Bytes().bytes), Hex(doc)) << page;
        EXPECT_EQ(lineOfCaret(), lineBefore) << page;
        EXPECT_TRUE(edit.viewport()->rect().contains(edit.cursorRect())) << page;
    }
}

// Characters typed that the old page cannot hold come back as themselves in the new one, in a
// line held in soft pieces too, and the caret stays after them.
TEST(RealEditPages, ANewCodePageKeepsTypedCharacters) {
    DocumentEdit edit(932, nullptr);
    const std::string before(2000, 'x'), after = std::string(1000, 'x') + "\r\n\x82\xA0";
    edit.SetBytes(before + after);
    edit.SetByteSelection(2000, 2000);
    edit.insertPlainText(QString::fromUtf8("é𠮷"));
    ASSERT_EQ(edit.Bytes().unheld.size(), 2u);
    edit.SetCodePage(65001);
    const codec::ReadBack back = edit.Bytes();
    EXPECT_EQ(Hex(back.bytes), Hex(before + "\xC3\xA9\xF0\xA0\xAE\xB7" + after));
    EXPECT_TRUE(back.unheld.empty());
    const QString upToCaret = LogicalText(*edit.document(), 0, edit.textCursor().position());
    EXPECT_EQ(codec::EditCodec(65001).FromEdit(View(upToCaret)).bytes.size(), 2006u);
}

// Copy from the window: the document's bytes as the desktop's Unicode text, in its page; a
// byte that starts no character is U+FFFD, a lone CR stays a CR.
TEST(RealEditPages, TheWindowsCopyIsUnicodeInEachPage) {
    const struct {
        int codePage;
        const char* bytes;
    } rows[] = {{932, "93 FA 96 7B 0D 0D 0A 81"},
                {65001, "E6 97 A5 E6 9C AC 0D 0D 0A E6"},
                {20932, "C6 FC CB DC 0D 0D 0A 8F"}};
    for (const auto& row : rows) {
        EXPECT_EQ(ClipboardUnicode(Bytes(row.bytes), row.codePage),
                  QString::fromUtf8("日本\r\n\uFFFD"))
            << row.codePage;
    }
}

}  // namespace
}  // namespace kowabi::qt
