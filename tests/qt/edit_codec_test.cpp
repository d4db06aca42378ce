#include "platform/qt/edit_codec.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <random>
#include <set>
#include <sstream>

#include "platform/codec/edit_units.h"
#include "platform/qt/document_edit.h"
#include "tests/edit/edit_table.h"

namespace kowabi::qt {
namespace {

using kowabi::testing::Bytes;
using kowabi::testing::Hex;

// A text written with code points, where a lone surrogate (a mark's carrier) stays one.
QString Text(const std::u32string& s) {
    QString out;
    for (const char32_t c : s) {
        if (c < 0x10000) {
            out += QChar(static_cast<char16_t>(c));
        } else {
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

// UTF-16 units, so that carriers show as themselves.
std::string Dump(const QString& s) {
    std::ostringstream out;
    for (const QChar c : s)
        out << "U+" << std::hex << std::uppercase << unsigned{c.unicode()} << ' ';
    return out.str();
}

// The document edit as the program uses it: bytes set, the text read back as the control
// reads it (the document's raw text, not toPlainText, which turns no-break spaces into blanks).
class EditCodecTest : public ::testing::Test {
  protected:
    // The bytes read back after the edit has shown them.
    std::string ThroughEdit(const std::string& bytes) {
        edit_.SetBytes(bytes);
        return edit_.Bytes().bytes;
    }

    void Type(const QString& text) {
        for (uint c : text.toUcs4()) {
            const char32_t one = c;
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&one, 1));
            QApplication::sendEvent(&edit_, &press);
        }
    }

    void Press(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&edit_, &press);
    }

    void MoveCaret(QTextCursor::MoveOperation where) {
        QTextCursor cursor = edit_.textCursor();
        cursor.movePosition(where);
        edit_.setTextCursor(cursor);
    }

    std::string ReadBack() { return edit_.Bytes().bytes; }

    EditCodec codec_{932};
    DocumentEdit edit_{932, nullptr};
};

// Random documents, heavy in what is hard: lead bytes, CR, LF and the upper half.
std::string RandomDocument(std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, 99);
    const int roll = pick(rng);
    const size_t size = roll < 70 ? pick(rng) % 24 : roll < 98 ? pick(rng) * 8 : 28000;
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        const int kind = pick(rng);
        int b;
        if (kind < 30) {
            b = std::uniform_int_distribution<int>(0, 59)(rng);  // a lead byte
            b = b < 31 ? 0x81 + b : 0xE0 + (b - 31);
        } else if (kind < 42) {
            b = '\r';
        } else if (kind < 54) {
            b = '\n';
        } else if (kind < 80) {
            b = std::uniform_int_distribution<int>(0x80, 0xFF)(rng);
        } else {
            b = std::uniform_int_distribution<int>(1, 0x7F)(rng);
        }
        out += static_cast<char>(b);
    }
    return out;
}

// 20,000 documents in eight runs of their own seed, so that test shards share them out.
class EditCodecRandom : public EditCodecTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditCodecRandom, AnyBytesComeBackFromTheEdit) {
    std::mt19937 rng(932 + GetParam());
    for (int n = 0; n < 2500; ++n) {
        const std::string bytes = RandomDocument(rng);
        const std::string back = ThroughEdit(bytes);
        ASSERT_EQ(Hex(back), Hex(bytes)) << "case " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditCodecRandom, ::testing::Range(0, 8));

TEST(EditCodecUnknownPage, StillLosslessWithNoTable) {
    const EditCodec codec(1);  // no such code page: every byte becomes a mark
    std::mt19937 rng(1);
    for (int n = 0; n < 2000; ++n) {
        const std::string bytes = RandomDocument(rng);
        ASSERT_EQ(Hex(codec.FromEdit(codec.ToEdit(bytes))), Hex(bytes)) << "case " << n;
    }
}

// What the codec's text holds for the hard pieces of a document. A mark's carrier of byte b
// is the lone low surrogate U+DC00 + b, written as an escape (0x81 is \xDC81).
struct Shown {
    const char* bytes;
    std::u32string text;
};

const Shown kHardCases[] = {
    {"5C 7E", U"\\~"},     // \~ are ASCII, not yen or overline
    {"B1 DF A1", U"ｱﾟ｡"},  // half-width katakana
    {"93 FA 96 7B", U"日本"},
    {"81 5F 81 60 81 61 81 7C", U"\uFF3C\uFF5E\u2225\uFF0D"},  // ＼～∥－ as Windows maps them
    {"09 01 7F", U"\t\u0001\u007F"},                           // controls stay themselves
    {"87 40 87 54", U"①Ⅰ"},                                    // NEC row 13: their own bytes
    {"FA 4A", U"Ⅰ\xDCFA\xDC4A"},             // Ⅰ in the IBM rows (87 54 is canonical)
    {"81 E0", U"≒"},                         // ≒ in row 2
    {"87 90", U"≒\xDC87\xDC90"},             // ≒ duplicated in NEC row 13
    {"81 E6", U"∵"},                         // ∵ in row 2
    {"87 9A", U"∵\xDC87\xDC9A"},             // ∵ in NEC row 13
    {"FA 5B", U"∵\xDCFA\xDC5B"},             // ∵ in the IBM rows
    {"81 CA", U"￢"},                        // ￢ in row 2
    {"EE F9", U"￢\xDCEE\xDCF9"},            // ￢ NEC-selected (row 92)
    {"FA 54", U"￢\xDCFA\xDC54"},            // ￢ in the IBM rows
    {"FA 5C", U"纊"},                        // 纊 in the IBM rows
    {"ED 40", U"纊\xDCED\xDC40"},            // 纊 NEC-selected (row 89)
    {"FA 40", U"ⅰ"},                         // ⅰ in the IBM rows
    {"EE EF", U"ⅰ\xDCEE\xDCEF"},             // ⅰ NEC-selected (row 92)
    {"F0 40", U"\uE000\xDCF0\xDC40"},        // user-defined: private use, never
    {"F9 FC", U"\uE757\xDCF9\xDCFC"},        // written back, so marked
    {"41 81", U"A〖81〗\xDC81"},             // A and a lead byte at the end
    {"81 0D 0A 41", U"〖81〗\xDC81\nA"},     // a lead byte before CR LF
    {"81 0A", U"〖81〗\xDC81⇩\xDC0A"},       // a lead byte before a lone LF
    {"81 20", U"〖81〗\xDC81 "},             // invalid trail: a space
    {"81 7F", U"〖81〗\xDC81\u007F"},        // invalid trail: DEL
    {"82 FD", U"〖82〗\xDC82〖FD〗\xDCFD"},  // invalid trail: FD
    {"FC FC", U"〖FC〗\xDCFC〖FC〗\xDCFC"},  // a lead, and a lead at the end
    {"85 40", U"〖85〗\xDC85@"},             // a lead of an empty row, then @
    {"41 0D 42",
     U"A⇦\xDC0D"
     U"B"},  // lone CR
    {"41 0A 42",
     U"A⇩\xDC0A"
     U"B"},                                  // lone LF
    {"0D 0D 0A", U"⇦\xDC0D\n"},              // CR CR LF
    {"0D 0A 0A", U"\n⇩\xDC0A"},              // CR LF LF
    {"0A 0D", U"⇩\xDC0A⇦\xDC0D"},            // LF CR
    {"80 A0", U"〖80〗\xDC80〖A0〗\xDCA0"},  // no character alone
    {"FD FE FF", U"〖FD〗\xDCFD〖FE〗\xDCFE〖FF〗\xDCFF"},
};

TEST_F(EditCodecTest, HardCasesShowAsExpectedAndComeBack) {
    for (const Shown& c : kHardCases) {
        const std::string bytes = Bytes(c.bytes);
        EXPECT_EQ(Dump(codec_.ToEdit(bytes)), Dump(Text(c.text))) << c.bytes;
        EXPECT_EQ(Hex(ThroughEdit(bytes)), Hex(bytes));
    }
}

// What typed or pasted text reads back as.
struct Typed {
    std::u32string text;
    const char* bytes;
    int replaced = 0;  // characters read back as "?"
};

const Typed kTypedCases[] = {
    {U"A\\~", "41 5C 7E"},
    {U"ｱﾟ", "B1 DF"},
    {U"日本語", "93 FA 96 7B 8C EA"},
    {U"あア", "82 A0 83 41"},
    {U"纊Ⅰ∵￢", "FA 5C 87 54 81 E6 81 CA"},  // duplicates: the bytes Windows writes
    {U"\uE000\uE757", "3F 3F", 2},           // private use: not written
    {U"aé日", "61 3F 93 FA", 1},             // é is not in the code page
    {U"\U0001F600", "3F", 1},                // an emoji: a surrogate pair, one "?"
    {U"한€\u200B", "3F 3F 3F", 3},           // and a zero-width space
    {U"〖81〗", "3F 38 31 3F", 2},           // looks like a mark, but carries no byte
    {U"A\uFE0F", "41 3F", 1},                // a selector is a character 932 cannot hold
    {U"葛\U000E0100", "8A 8B 3F", 1},        // and so is an ideographic variation selector
    {U"\u301C¥", "81 60 5C"},                // 〜 (wave dash) ¥: as ～, ¥ as a backslash
};

TEST_F(EditCodecTest, TypedAndPastedTextReadsBackInTheCodePage) {
    for (const Typed& c : kTypedCases) {
        edit_.clear();
        Type(Text(c.text));
        EXPECT_EQ(Hex(ReadBack()), Hex(Bytes(c.bytes))) << "typed " << Dump(Text(c.text));
        EXPECT_EQ(edit_.Bytes().replaced, c.replaced) << "typed " << Dump(Text(c.text));
        edit_.clear();
        edit_.insertPlainText(Text(c.text));
        EXPECT_EQ(Hex(ReadBack()), Hex(Bytes(c.bytes))) << "pasted " << Dump(Text(c.text));
        EXPECT_EQ(edit_.Bytes().replaced, c.replaced) << "pasted " << Dump(Text(c.text));
    }
}

TEST_F(EditCodecTest, TypingAroundMarksKeepsThem) {
    edit_.SetBytes(Bytes("0D 81"));  // lone CR, lead byte
    MoveCaret(QTextCursor::Start);
    Type("x");
    MoveCaret(QTextCursor::End);
    Type("y");
    Press(Qt::Key_Return);
    EXPECT_EQ(Hex(ReadBack()), Hex(Bytes("78 0D 81 79 0D 0A")));  // x CR 81 y CR LF
}

TEST_F(EditCodecTest, MarksSurviveCopyAndPaste) {
    edit_.SetBytes(Bytes("0A ED 40"));  // lone LF, 纊 NEC-selected
    edit_.selectAll();
    edit_.copy();
    MoveCaret(QTextCursor::End);
    edit_.paste();
    EXPECT_EQ(Hex(ReadBack()), Hex(Bytes("0A ED 40 0A ED 40")));
}

TEST_F(EditCodecTest, BackspaceTakesAMarkWhole) {
    edit_.SetBytes(Bytes("81"));
    MoveCaret(QTextCursor::End);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Hex(ReadBack()), "");
    EXPECT_TRUE(edit_.toPlainText().isEmpty()) << "no piece of 〖81〗 is left on screen";
}

// How much ink text leaves in the given font.
int Ink(const QString& text, const QFont& font) {
    QImage image(300, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(10, 40, text);
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

TEST(EditCodecMarks, AreVisibleAndDistinct) {
    const QFont font("IPAPGothic", 16);  // the document's font
    ASSERT_EQ(QFontInfo(font).family(), "IPAPGothic") << "fonts-ipafont-gothic is missing";
    const QFontMetrics metrics(font);
    const codec::EditCodec codec(932);
    std::set<QString> glyphs;
    int marks = 0;
    for (int b = 1; b < 256; ++b) {
        const std::u16string shown = codec.ToEdit(std::string(1, static_cast<char>(b)));
        if (codec.MarkLength(shown, 0) == 0) continue;  // a plain character, no mark
        ++marks;
        // What the mark's object draws: its text without the carriers.
        const QString glyph = FromView(codec::CleanText(codec, shown));
        SCOPED_TRACE(Dump(glyph));
        EXPECT_FALSE(glyph.trimmed().isEmpty());
        for (uint c : glyph.toUcs4()) EXPECT_TRUE(metrics.inFontUcs4(c)) << "no glyph";
        EXPECT_GT(Ink(glyph, font), 0);
        EXPECT_TRUE(glyphs.insert(glyph).second) << "two bytes look the same";
    }
    // CR, LF, 0x80, 0xA0, 0xFD-0xFF and the 60 lead bytes.
    EXPECT_EQ(marks, 2 + 2 + 3 + 60);
}

}  // namespace
}  // namespace kowabi::qt
