// The editing table on the real document edit (QPlainTextEdit, offscreen), with key presses
// as a user makes them, read back through the control as the program reads it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "platform/qt/qt_window.h"
#include "platform/win_types.h"
#include "tests/edit/edit_table.h"
#include "tests/quiet_events.h"

namespace kowabi::qt {
namespace {

using kowabi::testing::Bytes;
using kowabi::testing::EditKey;
using kowabi::testing::EditRow;
using kowabi::testing::Hex;

using kowabi::testing::QuietEvents;

constexpr int kDocument = 1000;
// Code page 932 makes the control take and return its text as bytes of that page, the form in
// which the table's rows are compared.
constexpr ControlTemplate kControls[] = {
    {kDocument, ControlKind::Edit, "", 0, 0, 200, 100,
     WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 932},
};
// There is no WS_VISIBLE here; the test shows the dialog itself before it sends keys.
constexpr DialogTemplate kDialog = {
    300, "Edit", 0, 0, 200, 100, WS_POPUP | WS_CAPTION, 0, 0, "ＭＳ Ｐゴシック", 9, kControls};

// Shift counts for the four movement keys, where it extends the selection; the other kinds ignore
// key.shift. Each case returns the void call, which takes the place of a break.
void Press(QWidget* edit, const EditKey& key) {
    const Qt::KeyboardModifiers shift = key.shift ? Qt::ShiftModifier : Qt::NoModifier;
    switch (key.kind) {
        case EditKey::Left:
            return QTest::keyClick(edit, Qt::Key_Left, shift);
        case EditKey::Right:
            return QTest::keyClick(edit, Qt::Key_Right, shift);
        case EditKey::Home:
            return QTest::keyClick(edit, Qt::Key_Home, shift);
        case EditKey::End:
            return QTest::keyClick(edit, Qt::Key_End, shift);
        case EditKey::Backspace:
            return QTest::keyClick(edit, Qt::Key_Backspace);
        case EditKey::Delete:
            return QTest::keyClick(edit, Qt::Key_Delete);
        case EditKey::Enter:
            return QTest::keyClick(edit, Qt::Key_Return);
        case EditKey::Cut:
            return QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        case EditKey::Copy:
            return QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        case EditKey::Paste:
            return QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        case EditKey::Type:
            return QTest::keyClicks(edit, QString::fromUtf8(key.text));
    }
}

// One window serves all the rows, so whatever a row could leave behind is reset at the top of the
// loop.
TEST(QtDocumentEdit, EditingTable) {
    QuietEvents events;
    QtWindow window(kDialog, nullptr, events, nullptr);
    window.Dialog()->show();
    QWidget* edit = window.ControlWidget(kDocument);
    for (const EditRow& row : kowabi::testing::kEditRows) {
        // Without this, text cut or copied in one row could be pasted by a later one.
        QApplication::clipboard()->clear();
        window.SetText(kDocument, Bytes(row.bytes));
        // Equal ends place a caret with nothing selected. This follows SetText because the
        // position refers to the row's own text.
        window.SetSelection(kDocument, row.caret, row.caret);
        for (const EditKey& key : kowabi::testing::ParseKeys(row.keys)) Press(edit, key);
        // Both sides are compared as hex, so bytes that are not readable text still show in a
        // failure. EXPECT lets the remaining rows run, and the row's name tells which one failed.
        EXPECT_EQ(Hex(window.Text(kDocument)), Hex(Bytes(row.expected))) << row.name;
    }
    window.Dialog()->hide();
}

}  // namespace
}  // namespace kowabi::qt
