// The Find box on real widgets: it speaks the program's language and is worked by its
// mnemonics alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "dialogs/find_dlg.h"
#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "res/resource_ids.h"

namespace kowabi::qt {
namespace {

class FindDialogQtTest : public ::testing::Test {
  protected:
    void SetUp() override { SetBackend(&backend); }
    void TearDown() override { SetBackend(nullptr); }

    // Runs `body` on the Find box once it is up; returns DoModal's result.
    static INT_PTR Run(CFindDlg& dialog, const std::function<void(QtDialog&)>& body) {
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QtDialog*>(QApplication::activeModalWidget());
            if (shown == nullptr || !QTest::qWaitForWindowActive(shown)) {
                ADD_FAILURE() << "no dialog came up";
                return;
            }
            body(*shown);
            QApplication::processEvents();
            if (QApplication::activeModalWidget() == shown) {
                ADD_FAILURE() << "the dialog is still open";
                shown->EndModal(-1);
            }
        });
        return dialog.DoModal();
    }

    QtBackend backend;
};

TEST_F(FindDialogQtTest, SpeaksJapaneseAndIsWorkedByItsMnemonics) {
    CFindDlg find;
    const INT_PTR result = Run(find, [](QtDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("検索"));
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            texts << button->text();
        texts.sort();
        EXPECT_EQ(texts.join(u'|'), QStringLiteral("キャンセル|検索する文字列(&N):|次を検索(&F)"));

        auto* edit = dialog.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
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
