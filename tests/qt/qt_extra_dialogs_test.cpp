// The about box (100) and Quick Save's dialog (137) on real widgets: what the user can reach
// and change in them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest/QTest>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "platform/win_types.h"
#include "res/resource_ids.h"
#include "res/templates.h"
#include "tests/quiet_events.h"

namespace kowabi::qt {
namespace {

using kowabi::testing::QuietEvents;

// Builds each dialog as real Qt widgets, drives it with synthetic keys and clicks, then reads the
// text back through the window. The window holds on to the fixture's event sink, so it must not
// outlive the test body; each test keeps it in a local, which is destroyed before the fixture's
// members.
class QtExtraDialogsTest : public ::testing::Test {
  protected:
    std::unique_ptr<QtWindow> Show(const DialogTemplate& dialog) {
        auto window = std::make_unique<QtWindow>(dialog, nullptr, events, nullptr);
        window->Dialog()->show();
        QApplication::setActiveWindow(window->Dialog());
        // Focus exists only in an active window, so the later focus checks and key presses depend
        // on this wait. It is an EXPECT because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window->Dialog()));
        return window;
    }

    QtBackend backend;
    QuietEvents events;
};

TEST_F(QtExtraDialogsTest, TheBuildStampIsGreyedCentredAndCannotBeFocusedOrChanged) {
    auto window = Show(res::kAboutDialog);
    const std::string stamp = "KOWABI Dec 20 2026 16:41:21";
    window->SetText(IDC_BUILD_STAMP, stamp);
    auto* edit = qobject_cast<QPlainTextEdit*>(window->ControlWidget(IDC_BUILD_STAMP));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isEnabled());
    // The mask drops the vertical bits, so only the horizontal alignment is compared.
    EXPECT_EQ(edit->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(edit->frameShape(), QFrame::NoFrame);

    edit->setFocus();
    EXPECT_FALSE(edit->hasFocus());
    // Tab goes round the dialog's controls and never stops in the stamp.
    QWidget* ok = window->ControlWidget(IDOK);
    ok->setFocus();
    for (int i = 0; i < 4; ++i) {
        // Each press goes to whichever widget the last one reached, so the loop walks on from OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), edit);
    }
    // Sent straight to the edit, bypassing focus. If it took them, "typed" less one Backspace
    // would leave "type" in the stamp and the final comparison would fail.
    QTest::keyClicks(edit, "typed");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::mouseClick(edit->viewport(), Qt::LeftButton);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(window->Text(IDC_BUILD_STAMP), stamp);
}

TEST_F(QtExtraDialogsTest, QuickSaveFieldsTakeNoTypingAndTheFrameIsNoButton) {
    auto window = Show(res::kQuickSaveDialog);
    window->SetText(IDC_QUICK_SAVE_NAME, "form.dat");
    window->SetText(IDC_QUICK_SAVE_FOLDER, "/srv/out");
    for (int id : {IDC_QUICK_SAVE_NAME, IDC_QUICK_SAVE_FOLDER}) {
        auto* field = qobject_cast<QLineEdit*>(window->ControlWidget(id));
        // The cast gives null for any other widget class, so this stops the test before the
        // pointer is used.
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_TRUE(field->hasFrame()) << "a static edge";
        field->setFocus();
        QTest::keyClicks(field, "x");
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    EXPECT_EQ(window->Text(IDC_QUICK_SAVE_NAME), "form.dat");
    EXPECT_EQ(window->Text(IDC_QUICK_SAVE_FOLDER), "/srv/out");
    const auto boxes = window->Dialog()->findChildren<QGroupBox*>();
    // Must be an ASSERT, as boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1);
    // The frame lies under the fields and lets clicks through to them.
    EXPECT_TRUE(boxes[0]->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* browse = qobject_cast<QPushButton*>(window->ControlWidget(IDC_QUICK_SAVE_BROWSE));
    ASSERT_NE(browse, nullptr);
    // Qt's text() keeps any mnemonic "&", so the caption must have none.
    EXPECT_EQ(browse->text(), QStringLiteral("Browse"));
}

}  // namespace
}  // namespace kowabi::qt
