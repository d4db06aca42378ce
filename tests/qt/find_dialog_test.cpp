// The Find box on real widgets: it speaks the program's language and is worked by its
// mnemonics alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "dialogs/find_dlg.h"
#include "modal_dialog.h"
#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "res/resource_ids.h"

namespace kowabi::qt {
namespace {

// Runs the Find dialog modally on real Qt widgets, checks its title and texts, then fills it in
// and ends it by key presses alone. The fixture makes its own Qt backend the current one and
// unsets it in TearDown, before the member is destroyed. The checks sit in the body handed to
// RunModal, because DoModal does not return until the dialog has ended; what the dialog leaves
// behind is checked after that.
class FindDialogQtTest : public ::testing::Test {
  protected:
    void SetUp() override { SetBackend(&backend); }
    void TearDown() override { SetBackend(nullptr); }

    QtBackend backend;
};

TEST_F(FindDialogQtTest, SpeaksJapaneseAndIsWorkedByItsMnemonics) {
    CFindDlg find;
    const INT_PTR result = RunModal(find, [](QtDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("検索"));
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            texts << button->text();
        // Sorted, so the check does not hang on the order of findChildren: キ (U+30AD) comes before
        // 検 (U+691C) and 次 (U+6B21).
        texts.sort();
        EXPECT_EQ(texts.join(u'|'), QStringLiteral("キャンセル|検索する文字列(&N):|次を検索(&F)"));

        auto* edit = dialog.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Takes the focus off the edit first; otherwise the check after Alt+N could pass without
        // the mnemonic working.
        dialog.findChild<QPushButton*>()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), edit) << "Alt+N goes to the text to find";
        QTest::keyClicks(edit, "name");
        EXPECT_EQ(edit->text(), "name");
        QTest::keyClick(edit, Qt::Key_F, Qt::AltModifier);
        // A mnemonic clicks its button a moment later, as a mouse click shows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() != &dialog; }));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(find.m_strText), "name");
}

}  // namespace
}  // namespace kowabi::qt
