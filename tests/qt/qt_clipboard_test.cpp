// Copy's clipboard calls on the Qt backend: what another reader of the desktop's clipboard
// gets afterwards.
#include "platform/qt/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest/QTest>
#include <cstring>
#include <string>

#include "convert/utf8_converter.h"
#include "platform/clipboard.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "platform/win_types.h"
#include "tests/edit/edit_table.h"
#include "tests/quiet_events.h"

namespace kowabi::qt {
namespace {

using kowabi::testing::QuietEvents;

class QtClipboardTest : public ::testing::Test {
  protected:
    void SetUp() override { SetBackend(&backend); }
    void TearDown() override { SetBackend(nullptr); }

    // As Copy does it: open, a block with the text and its NUL, empty, set, close.
    static void Copy(const std::string& text) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        ASSERT_NE(block, nullptr);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        EmptyClipboard();
        GlobalUnlock(block);
        EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
        EXPECT_TRUE(CloseClipboard());
    }

    QtBackend backend;
};

TEST_F(QtClipboardTest, AnotherReaderGetsTheTextAsUnicodeWithLineEndsOfThisDesktop) {
    // 山田 ｱ (half-width) and a second line
    Copy("name=\x8E\x52\x93\x63 \xB1\r\nnext\r\n");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasText());
    EXPECT_EQ(data->text(), QString::fromUtf8("name=山田 ｱ\nnext\n"));
}

// Pasted back into a document edit of the program, the text is the very bytes copied, also
// those that are no character of the code page.
TEST_F(QtClipboardTest, PastedIntoADocumentEditTheBytesComeBackExactly) {
    const std::string bytes = "\x8E\x52\x81\r\nlone\rcr\r\n";
    Copy(bytes);
    constexpr ControlTemplate kEdit[] = {
        {1000, ControlKind::Edit, "", 0, 0, 190, 129,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 932},
    };
    const DialogTemplate dialog = {
        102, "Kowabi", 0, 0, 190, 129, WS_POPUP | WS_CAPTION, 0, 0, "ＭＳ Ｐゴシック", 9, kEdit};
    QuietEvents events;
    QtWindow window(dialog, nullptr, events, nullptr);
    window.Dialog()->show();
    QApplication::setActiveWindow(window.Dialog());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.Dialog()));
    window.SetFocus(1000);
    QTest::keyClick(window.ControlWidget(1000), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.Text(1000), bytes);
}

TEST_F(QtClipboardTest, AnEmptyWindowLeavesAnEmptyTextInPlaceOfTheOldOne) {
    QGuiApplication::clipboard()->setText(QStringLiteral("older"));
    Copy("");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasText());
    EXPECT_EQ(data->text(), QString());
}

TEST_F(QtClipboardTest, OpenedAndClosedWithNothingSetTheClipboardKeepsItsText) {
    QGuiApplication::clipboard()->setText(QStringLiteral("older"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "open already";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("older"));
}

TEST(ClipboardUnicodeTest, CharactersLineEndsAndBytesThatStartNoCharacter) {
    struct Case {
        const char* name;
        std::string bytes;
        QString text;
    };
    const Case cases[] = {
        {"CR LF is one line end", "a\r\nb", QStringLiteral("a\nb")},
        {"a lone CR and a lone LF stay", "a\rb\nc", QStringLiteral("a\rb\nc")},
        {"a double-byte character", "\x82\xA0", QString::fromUtf8("あ")},
        {"a lead byte at the end", "a\x82", QStringLiteral("a") + QChar(0xFFFD)},
        {"a lead byte before a byte it cannot pair with", "\x82\x20z",
         QChar(0xFFFD) + QStringLiteral(" z")},
        {"a byte of no character", "\xA0", QString(QChar(0xFFFD))},
    };
    for (const Case& c : cases) EXPECT_EQ(ClipboardUnicode(c.bytes, 932), c.text) << c.name;
}

// Every one- and two-byte sequence of each page: other programs get from Edit > Copy the
// characters kowabi-decode --to-utf8 writes, each byte of no character as U+FFFD.
TEST(ClipboardUnicodeTest, EverySequenceGoesAsTheConverterWritesIt) {
    for (const int codePage : {932, 20932, 65001}) {
        int faults = 0;
        for (int a = 1; a < 256; ++a) {
            for (int b = -1; b < 256; ++b) {
                std::string s(1, static_cast<char>(a));
                if (b >= 1) s += static_cast<char>(b);
                if (s.find_first_of("\r\n") != s.npos) continue;
                Utf8Converter converter(codePage);
                std::string utf8;
                converter.Convert(s, utf8);
                converter.Finish(utf8);
                const QString expected = QString::fromUtf8(utf8);
                // The window shows a C1 control as a mark: no text for other programs.
                bool control = false;
                for (const QChar c : expected)
                    control |= c.unicode() >= 0x80 && c.unicode() <= 0x9F;
                if (control) continue;
                const QString given = ClipboardUnicode(s, codePage);
                if (given != expected && ++faults <= 5)
                    ADD_FAILURE() << codePage << ": " << testing::Hex(s) << " gives "
                                  << given.toStdString() << ", the converter "
                                  << expected.toStdString();
            }
        }
        EXPECT_EQ(faults, 0) << codePage;
    }
}

TEST(ClipboardUnicodeTest, ReferencesGoAsTheWindowShowsThem) {
    const std::string bytes = "&#134071;\x96\xEC&#12354;";
    EXPECT_EQ(ClipboardUnicode(bytes, 932, {}, true), QString::fromUtf8("\U00020BB7野&#12354;"));
    EXPECT_EQ(ClipboardUnicode(bytes, 932, {}, false), QString::fromUtf8("&#134071;野&#12354;"));
}

TEST(ClipboardUnicodeTest, ACharacterThePageCannotHoldGoesAsItself) {
    // "a?b?" where the first "?" is 𠮷 typed and the second a "?" of the text.
    EXPECT_EQ(ClipboardUnicode("a?b?", 932, {{1, U'\U00020BB7'}}),
              QString::fromUtf8("a\U00020BB7b?"));
}

}  // namespace
}  // namespace kowabi::qt
