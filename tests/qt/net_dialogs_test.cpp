// The viewer and the network clipboard's dialogs on real Qt windows, driven by key presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "dialogs/net_file_dlg.h"
#include "dialogs/net_overwrite_dlg.h"
#include "dialogs/text_view_dlg.h"
#include "modal_dialog.h"
#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "res/resource_ids.h"

namespace kowabi::qt {
namespace {

// 日本語のテキスト in code page 932, and a line long enough to wrap.
const std::string kJapanese = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";

// Gives sixty CR LF lines, numbered 0 to 59, and then 400 letters with neither a blank nor a line
// end, so the last line is one unbroken word.
std::string LongText() {
    std::string text;
    for (int i = 0; i < 60; ++i) text += kJapanese + " line " + std::to_string(i) + "\r\n";
    return text + std::string(400, 'w');
}

// Types text as a keyboard or input method would, one key event per character (QTest's own
// typing takes Latin-1 only).
void TypeText(QWidget* widget, const QString& text) {
    // Goes by UTF-16 unit: a character outside the basic plane would be sent as two halves. The
    // path typed below has none.
    for (const QChar ch : text) {
        // The character travels in the event's text, which is what a line edit inserts; the key
        // code matters little, so letters share Key_unknown.
        QKeyEvent press(QEvent::KeyPress, ch == ' ' ? Qt::Key_Space : Qt::Key_unknown,
                        Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, ch == ' ' ? Qt::Key_Space : Qt::Key_unknown,
                          Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

class NetDialogsQtTest : public ::testing::Test {
  protected:
    // The backend is the fixture's own member, so it has to be unset in TearDown, while it is
    // still alive.
    void SetUp() override { SetBackend(&backend); }
    void TearDown() override { SetBackend(nullptr); }

    static QPushButton* Button(QtDialog& dialog, const QString& text) {
        // Compares the whole text, any & of a mnemonic included, and gives nullptr when no button
        // matches; callers check for that before using the result.
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    QtBackend backend;
};

TEST_F(NetDialogsQtTest, ViewerEditFollowsResizesAndRefusesTypingAndEnter) {
    CTextViewDlg viewer;
    viewer.SetText(LongText());
    const INT_PTR result = RunModal(viewer, [](QtDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Text View");
        auto* edit = dialog.findChild<QPlainTextEdit*>();
        // A failed ASSERT leaves just this lambda. RunModal then finds the dialog still open and
        // closes it as a failure, so the test ends instead of hanging.
        ASSERT_NE(edit, nullptr);
        // The first paint put the caret at the start with nothing selected, the focus in the edit.
        EXPECT_EQ(edit->textCursor().position(), 0);
        EXPECT_FALSE(edit->textCursor().hasSelection());
        EXPECT_EQ(QApplication::focusWidget(), edit);
        // toPlainText gives a bare \n at each paragraph end, so the CR LF put in with SetText
        // shows here as one character.
        EXPECT_TRUE(edit->toPlainText().startsWith(QString::fromUtf8("日本語のテキスト line 0\n")));
        EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // The second size is smaller than the first and the third larger, so an edit that followed
        // the window in one direction alone would fail.
        for (const QSize size : {QSize(640, 420), QSize(230, 160), QSize(900, 700)}) {
            dialog.resize(size);
            // Lets the resize reach the layout before the edit's geometry is read.
            QApplication::processEvents();
            EXPECT_EQ(edit->geometry(), QRect(QPoint(0, 0), dialog.Client()->size()))
                << size.width() << "x" << size.height();
        }
        const QString before = edit->toPlainText();
        QTest::keyClicks(edit, "typed");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);
        QTest::keyClick(edit, Qt::Key_Delete);
        // Covers letters, both Enter keys and Delete at once: the text is unchanged, and the next
        // check shows that Enter did not end the dialog either.
        EXPECT_EQ(edit->toPlainText(), before);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(NetDialogsQtTest, ViewerMenuExitEndsItWithOk) {
    CTextViewDlg viewer;
    viewer.SetText("");
    const INT_PTR result = RunModal(viewer, [](QtDialog& dialog) {
        QTest::keyClick(dialog.focusWidget(), Qt::Key_F, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // An open popup takes the keys, so the item's letter goes to it without Alt and not to the
        // dialog.
        QTest::keyClick(popup, Qt::Key_X);
    });
    EXPECT_EQ(result, IDOK);
}

TEST_F(NetDialogsQtTest, OverwriteQuestionEnterPressesTheFocusedButton) {
    struct Case {
        int tabs;
        INT_PTR result;
    };
    // With no Tab, Enter presses OK, which has the focus from the start; one Tab moves to the
    // button that answers IDCANCEL. Every case gets a fresh dialog, as the one before has ended.
    for (const Case c : {Case{0, IDOK}, Case{1, IDCANCEL}}) {
        CNetOverwriteDlg question;
        question.SetPath("/nowhere/clip.txt");
        const INT_PTR result = RunModal(question, [&](QtDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "OverWrite NetClipbord");
            QPushButton* ok = Button(dialog, "OK");
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(QApplication::focusWidget(), ok);
            // Asks for the focus widget anew at each step, since Tab has just moved it.
            for (int i = 0; i < c.tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(result, c.result) << c.tabs << " tabs";
    }
}

TEST_F(NetDialogsQtTest, OverwriteQuestionShowsItsTextsExactlyAndEscapeCancels) {
    CNetOverwriteDlg question;
    const INT_PTR result = RunModal(question, [&](QtDialog& dialog) {
        QStringList labels;
        // Empty labels are left out so that the list printed on failure shows real texts only.
        for (QLabel* l : dialog.findChildren<QLabel*>())
            if (!l->text().isEmpty()) labels << l->text();
        EXPECT_TRUE(labels.contains(QString::fromUtf8(
            "ﾈｯﾄﾜｰｸ  ｸﾘｯﾌﾟﾎﾞｰﾄﾞにﾃﾞｰﾀが存在します.\n転送するとﾃﾞｰﾀが上書きされます.")))
            << labels.join("|").toStdString();
        EXPECT_TRUE(labels.contains(QString::fromUtf8("データを転送しますか?")));
        EXPECT_NE(Button(dialog, QString::fromUtf8("ｷｬﾝｾﾙ")), nullptr);
        EXPECT_NE(Button(dialog, "Browse"), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(NetDialogsQtTest, FileSettingReturnsTheTypedPathExactlyBlanksIncluded) {
    // Blanks at the start, doubled in the middle and at the end show up any trimming or squeezing;
    // the Japanese parts show up a wrong encoding.
    const QString typed = QString::fromUtf8("  /共有/a  b/クリップ.txt ");
    CNetFileDlg setting;
    setting.m_strPath = "/old/path.txt";
    const INT_PTR result = RunModal(setting, [&](QtDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(),
                  QString::fromUtf8("ネットワーク・クリップボード用ファイルの設定"));
        auto* field = dialog.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "/old/path.txt");
        EXPECT_EQ(QApplication::focusWidget(), Button(dialog, "OK"));
        field->setFocus();
        // The selection makes the first typed character replace the old path; without it the new
        // text would be added to /old/path.txt.
        field->selectAll();
        TypeText(field, typed);
        QTest::keyClick(field, Qt::Key_Return);  // presses the default button, OK
    });
    EXPECT_EQ(result, IDOK);
    // toStdString encodes as UTF-8, so the stored path is compared byte by byte in that encoding.
    EXPECT_EQ(setting.m_strPath.str(), typed.toStdString());
}

}  // namespace
}  // namespace kowabi::qt
