// Message boxes of the Qt backend: buttons, answers and the ways a box can be closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "platform/win_types.h"
#include "tests/quiet_events.h"

namespace kowabi::qt {
namespace {

// Opens message boxes through the backend and answers them from inside their own modal loop. A
// test first queues the answer on a zero timer, then calls MessageBox, which blocks; the timer
// fires in that loop, notes how the box looks and acts on it, and MessageBox returns the answer's
// id. The queue-then-open order is needed, since nothing after the call runs until the box is
// closed. Later tests check icons, the caption, the owner and the width of the text.
enum class Act { Ok, Cancel, Yes, No, Escape, CloseBox };

// Filled while the box is up, because the box may be gone once it has been answered.
struct Seen {
    QString caption;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    bool closeBox = false;
    bool stayedOpen = false;  // still open after the first act
};

// Null both when nothing is modal and when the modal widget is some other kind of window; the
// waiting loops below rely on that.
QMessageBox* ActiveBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// Does `act` to the box once it shows; a box still open afterwards is answered with No,
// or failing that with Cancel, so the test never hangs.
void Answer(Act act, Seen& seen) {
    // The lambda keeps a reference to `seen`, so the caller's object has to live until MessageBox
    // has returned.
    QTimer::singleShot(0, [act, &seen] {
        QMessageBox* box = nullptr;
        if (!QTest::qWaitFor([&] { return (box = ActiveBox()) != nullptr; })) {
            ADD_FAILURE() << "no message box showed";
            return;
        }
        // Five values fill the members up to closeBox; stayedOpen is not listed and so starts as
        // false again.
        seen = {box->windowTitle(), box->standardButtons(), box->icon(), box->parentWidget(),
                box->windowFlags().testFlag(Qt::WindowCloseButtonHint)};
        // Turns null by itself if the box is deleted by the act, so the check afterwards does not
        // touch a dead object.
        QPointer<QMessageBox> alive(box);
        switch (act) {
            case Act::Ok:
                // button() gives null for a button the box does not have, so an act that names a
                // button must go with a style that shows it.
                box->button(QMessageBox::Ok)->click();
                break;
            case Act::Cancel:
                box->button(QMessageBox::Cancel)->click();
                break;
            case Act::Yes:
                box->button(QMessageBox::Yes)->click();
                break;
            case Act::No:
                box->button(QMessageBox::No)->click();
                break;
            case Act::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Act::CloseBox:
                box->close();
                break;
        }
        // Lets a close that is still queued take effect before the box is judged to have stayed
        // open.
        QCoreApplication::processEvents();
        if (alive && alive->isVisible()) {
            seen.stayedOpen = true;
            // A Yes/No box has no Cancel, so No is what ends it. That is why the two cases that
            // stay open expect IDNO: it comes from here, not from Escape or the close box.
            QAbstractButton* last = alive->button(QMessageBox::No);
            (last != nullptr ? last : alive->button(QMessageBox::Cancel))->click();
        }
    });
}

// `expected` is the id MessageBox returns in the end, also when the box first ignored the act and
// was answered by the fallback.
struct Case {
    unsigned style;
    Act act;
    int expected;
    bool stayedOpen;
};

TEST(QtMessageBoxTest, ButtonsAndAnswersFollowTheStyle) {
    QtBackend backend;
    const Case cases[] = {
        {MB_OK, Act::Ok, IDOK, false},
        {MB_OK, Act::Escape, IDOK, false},  // the only button answers Escape
        {MB_OKCANCEL, Act::Ok, IDOK, false},
        {MB_OKCANCEL, Act::Escape, IDCANCEL, false},
        {MB_OKCANCEL, Act::CloseBox, IDCANCEL, false},
        {MB_YESNOCANCEL, Act::Yes, IDYES, false},
        {MB_YESNOCANCEL, Act::No, IDNO, false},
        {MB_YESNOCANCEL, Act::Cancel, IDCANCEL, false},
        {MB_YESNOCANCEL, Act::Escape, IDCANCEL, false},
        {MB_YESNOCANCEL, Act::CloseBox, IDCANCEL, false},
        {MB_YESNO, Act::Yes, IDYES, false},
        {MB_YESNO, Act::No, IDNO, false},
        // A Yes/No box must be answered: Escape and the close box do nothing.
        {MB_YESNO, Act::Escape, IDNO, true},
        {MB_YESNO, Act::CloseBox, IDNO, true},
    };
    // Indexed by the style's value: MB_OK is 0, MB_OKCANCEL 1, MB_YESNOCANCEL 3 and MB_YESNO 4.
    // The empty entry fills place 2, which no case uses.
    const QMessageBox::StandardButtons buttons[] = {
        QMessageBox::Ok,
        QMessageBox::Ok | QMessageBox::Cancel,
        {},
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes | QMessageBox::No};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << " act " << int(c.act));
        Seen seen;
        Answer(c.act, seen);
        EXPECT_EQ(backend.MessageBox(nullptr, "ファイル [a.txt] が開けません.", "kowabi", c.style),
                  c.expected);
        // Works as an index because the styles in this table carry no icon flag; with one added
        // the value would run past the array.
        EXPECT_EQ(seen.buttons, buttons[c.style]);
        EXPECT_EQ(seen.stayedOpen, c.stayedOpen);
        // Yes/No is the one style here without a close button, in line with its having to be
        // answered.
        EXPECT_EQ(seen.closeBox, c.style != MB_YESNO);
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.parent, nullptr);
    }
}

TEST(QtMessageBoxTest, CaptionIsExactAndIconsOnlyWhenAsked) {
    QtBackend backend;
    const std::pair<unsigned, QMessageBox::Icon> icons[] = {
        {MB_ICONHAND, QMessageBox::Critical},
        {MB_ICONQUESTION, QMessageBox::Question},
        {MB_ICONEXCLAMATION, QMessageBox::Warning},
        {MB_ICONASTERISK, QMessageBox::Information},
    };
    for (const auto& [flag, icon] : icons) {
        Seen seen;
        Answer(Act::Yes, seen);
        // The icon flag is combined with the button style, so this also shows that the flag does
        // not disturb the buttons: Yes is there to be clicked.
        EXPECT_EQ(backend.MessageBox(nullptr, "上書きしますか?", "上書き [*]", MB_YESNO | flag),
                  IDYES);
        EXPECT_EQ(seen.icon, icon);
        // Qt takes a single [*] in a title as the place of its modified mark, and a doubled one as
        // the literal text.
        EXPECT_EQ(seen.caption, QString::fromUtf8("上書き [*][*]"));  // shown as "上書き [*]"
    }
}

using kowabi::testing::QuietEvents;

TEST(QtMessageBoxTest, ABoxWithAnOwnerIsTheOwnersChild) {
    QtBackend backend;
    QuietEvents events;
    const DialogTemplate dialog = {1, "Owner", 0,  0, 50, 20, WS_POPUP | WS_CAPTION,
                                   0, 0,       "", 9, {}};
    const std::unique_ptr<WindowPeer> owner =
        backend.CreateDialogWindow(dialog, nullptr, events, nullptr);
    Seen seen;
    Answer(Act::Ok, seen);
    EXPECT_EQ(backend.MessageBox(owner.get(), "text", "caption", MB_OK), IDOK);
    // The Qt parent is the dialog widget inside the peer, not the peer object that was passed.
    EXPECT_EQ(seen.parent, static_cast<QtWindow*>(owner.get())->Dialog());
}

// Japanese may break between any two characters, so a line that does not fit comes apart
// inside a word: the box is as wide as its longest line, within the screen.
TEST(QtMessageBoxTest, EachLineFitsOnOneLineAndTheBoxStaysOnTheScreen) {
    QtBackend backend;
    const std::string path = "/home/user/forms/2026/submissions-december.txt";
    const std::string texts[] = {
        "[ " + path +
            " ] にはウィンドウに表示されている以上の内容があります。\n"
            "上書き保存すると、表示されていない部分は失われます。上書き保存しますか？",
        "[ " + path + " ] へ保存します.\nShift_JIS で書けない文字が 1 個あります.",
        "[ " + std::string(400, 'x') + " ] へ上書き保存しますか？",  // wider than any screen
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        int labelWidth = 0;
        std::vector<int> lineWidths;
        QRect box;
        // Measures and answers in one go, since the label's widths can be read only while the box
        // exists.
        QTimer::singleShot(0, [&] {
            QMessageBox* shown = nullptr;
            if (!QTest::qWaitFor([&] { return (shown = ActiveBox()) != nullptr; })) {
                ADD_FAILURE() << "no message box showed";
                return;
            }
            // The object name Qt itself gives to the text label of a QMessageBox.
            auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label != nullptr) {
                labelWidth = label->contentsRect().width();
                // Each line is measured unwrapped in the label's own font, to be compared with the
                // room the label has.
                for (const QString& line : label->text().split(u'\n'))
                    lineWidths.push_back(label->fontMetrics().horizontalAdvance(line));
            }
            box = shown->frameGeometry();
            shown->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(backend.MessageBox(nullptr, text, "kowabi", MB_YESNO), IDYES);
        // Also guards lineWidths[0] below, which needs at least one entry.
        ASSERT_FALSE(lineWidths.empty()) << "no label";
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(box.width(), screen.width());
        // size() counts bytes. The 400 letters put the last text above the limit, while the two
        // others stay below it even at three bytes per Japanese character.
        if (text.size() > 400) {
            EXPECT_LT(labelWidth, lineWidths[0]) << "a line wider than the screen wraps";
            continue;
        }
        for (const int width : lineWidths) EXPECT_LE(width, labelWidth);
    }
}

}  // namespace
}  // namespace kowabi::qt
