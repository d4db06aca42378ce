// The Qt backend's windows, driven through the seam as the class library drives them.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_window.h"
#include "platform/win_types.h"

namespace kowabi::qt {
namespace {

// Records every raw event as one line of a trace; handlers may answer or act.
struct Recorder : WindowEvents {
    // Paints are counted apart and not traced, because their number depends on the window system
    // and would upset exact comparisons of the trace.
    std::vector<std::string> trace;
    // The answer says whether the key was used. False, the default, lets it go on to the control.
    std::function<bool(int)> onKey = [](int) { return false; };
    std::function<void()> onPaint = [] {};
    std::function<void()> onClose = [] {};
    int paints = 0;

    void RawCommand(int id) override { trace.push_back("command " + std::to_string(id)); }
    bool RawKey(int vk) override {
        trace.push_back("key " + std::to_string(vk));
        return onKey(vk);
    }
    // Traced before the handler runs, so the request is on record even if onClose ends the window.
    void RawCloseRequest() override {
        trace.push_back("close");
        onClose();
    }
    // The kinds the tests expect are 0 for an ordinary size, 1 for minimized and 2 for maximized;
    // w and h are those of the client area.
    void RawResize(unsigned kind, int w, int h) override {
        trace.push_back("resize " + std::to_string(kind) + " " + std::to_string(w) + "x" +
                        std::to_string(h));
    }
    void RawPaint() override {
        // Counted before the handler runs, so onPaint sees 1 during the first paint.
        ++paints;
        onPaint();
    }
    void RawDrop(std::vector<std::string> paths) override {
        std::string line = "drop";
        for (const std::string& p : paths) line += " " + p;
        trace.push_back(line);
    }
    // Matches a whole line, so "close" is not found inside a longer entry.
    bool Saw(const std::string& line) const {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    }
};

constexpr int kEditId = 1000;
constexpr std::uint32_t kMainStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                     WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT;
constexpr std::uint32_t kDocumentEditStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN;

constexpr ControlTemplate kDocumentEdit[] = {
    {kEditId, ControlKind::Edit, "", 0, 0, 190, 129, kDocumentEditStyle, 932},
};
// An entry without text is a separator. Exit carries IDOK as its command id.
constexpr MenuItemTemplate kFileItems[] = {{"&Open", 1001}, {nullptr, 0}, {"E&xit", IDOK}};
constexpr MenuItemTemplate kWindowItems[] = {{"&Read only", 32786}};
constexpr MenuPopupTemplate kPopups[] = {{"&File", kFileItems}, {"&Window", kWindowItems}};
constexpr MenuTemplate kMenu = {134, kPopups};
// The main window's shape: one document edit covering the client area, and a menu.
constexpr DialogTemplate kMainDialog = {
    102, "Kowabi",     0, 0, 190, 129, kMainStyle, WS_EX_APPWINDOW, 134, "ＭＳ Ｐゴシック",
    9,   kDocumentEdit};

// A window with nothing in its client area, so paint calls show as they are.
constexpr DialogTemplate kEmptyDialog = {200, "Empty",           0, 0, 100, 60, kMainStyle, 0,
                                         0,   "ＭＳ Ｐゴシック", 9, {}};

// A borderless edit with no scroll bar covers every pixel of its window.
constexpr ControlTemplate kBareEdit[] = {
    {kEditId, ControlKind::Edit, "", 0, 0, 100, 60, WS_CHILD | WS_VISIBLE | ES_MULTILINE, 932},
};
constexpr DialogTemplate kCoveredDialog = {
    201, "Covered", 0, 0, 100, 60, kMainStyle, 0, 0, "ＭＳ Ｐゴシック", 9, kBareEdit};

class QtWindowTest : public ::testing::Test {
  protected:
    // The windows are locals of the tests, so they are destroyed before the backend and the events
    // they were made with.
    QtBackend backend;
    Recorder events;

    std::unique_ptr<QtWindow> Make(const DialogTemplate& dialog, const MenuTemplate* menu = nullptr,
                                   QtWindow* owner = nullptr) {
        // The backend hands out a WindowPeer; release() passes its ownership on to the pointer of
        // the derived type, leaving one owner throughout.
        return std::unique_ptr<QtWindow>(static_cast<QtWindow*>(
            backend.CreateDialogWindow(dialog, menu, events, owner).release()));
    }

    // Runs `body` inside the window's modal loop once it is shown and active, then ends the
    // loop with `result`; returns what RunModal returned.
    static int RunWith(QtWindow& window, const std::function<void()>& body, int result = IDOK) {
        // The timer fires inside the loop that RunModal starts below. The references it captures
        // stay valid, because this function does not return before the loop has ended.
        QTimer::singleShot(0, [&] {
            // EXPECT and not ASSERT: a window that fails to become active must still reach
            // EndModal, or the loop would never end. An ASSERT that fails inside `body` leaves
            // only `body`, so the loop ends in that case too.
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.Dialog()));
            body();
            window.EndModal(result);
        });
        return window.RunModal();
    }

    static QPlainTextEdit* Edit(const QtWindow& window) {
        return qobject_cast<QPlainTextEdit*>(window.ControlWidget(kEditId));
    }
};

TEST(DialogBaseUnitsTest, ConvertsWithTheRoundingOfMulDiv) {
    // A horizontal unit is a quarter of x and a vertical one an eighth of y: 190 * 5 / 4 = 237.5
    // and 129 * 13 / 8 = 209.625.
    const DialogBaseUnits units{5, 13};
    EXPECT_EQ(units.ToPixelsX(190), 238);  // 237.5 rounds up
    EXPECT_EQ(units.ToPixelsX(4), 5);
    EXPECT_EQ(units.ToPixelsX(1), 1);      // 1.25
    EXPECT_EQ(units.ToPixelsY(129), 210);  // 209.625
    EXPECT_EQ(units.ToPixelsY(-4), -7);    // -6.5 rounds away from zero
    EXPECT_EQ(units.ToPixelsY(0), 0);
}

TEST(DialogFontTest, JapaneseFontsOfTheTemplatesResolveToIpaFonts) {
    // Called here because this test makes no backend; the substitutes have to be in place before
    // the fonts are looked up.
    InstallFontSubstitutes();
    // A copy, as the template itself is constexpr and the font name is changed below.
    DialogTemplate dialog = kMainDialog;
    EXPECT_EQ(QFontInfo(DialogFont(dialog)).family(), "IPAPGothic");
    EXPECT_EQ(QFontInfo(DialogFont(dialog)).pointSize(), 9);
    dialog.fontName = "ＭＳ ゴシック";
    EXPECT_EQ(QFontInfo(DialogFont(dialog)).family(), "IPAGothic");
}

TEST_F(QtWindowTest, ClientAreaIsTheTemplateSizeBelowTheMenuBar) {
    auto window = Make(kMainDialog, &kMenu);
    const DialogBaseUnits& units = window->BaseUnits();
    // The base units come from the dialog's font, not the application's.
    EXPECT_EQ(units.y, QFontMetrics(DialogFont(kMainDialog)).height());
    // Worked out from the window's own base units and not written as numbers, since the pixel size
    // depends on the font's metrics.
    const int width = units.ToPixelsX(190);
    const int height = units.ToPixelsY(129);
    RunWith(*window, [&] {
        const Rect client = window->ClientRect();
        EXPECT_EQ(client.right, width);
        EXPECT_EQ(client.bottom, height);
        const QMenuBar* bar = window->Menu()->Bar();
        // The menu bar lies inside the dialog widget, so its height comes on top of the template's
        // and pushes the client area down by as much.
        EXPECT_EQ(window->Dialog()->height(), height + bar->height());
        EXPECT_EQ(window->Dialog()->Client()->y(), bar->height());
        const Rect edit = window->ControlRect(kEditId);
        EXPECT_EQ(edit.left, 0);
        EXPECT_EQ(edit.top, 0);
        EXPECT_EQ(edit.right, width);
        EXPECT_EQ(edit.bottom, height);
        EXPECT_EQ(QFontInfo(Edit(*window)->font()).family(), "IPAPGothic");
    });
}

TEST_F(QtWindowTest, TitleIsExactlyTheTextGiven) {
    auto window = Make(kMainDialog, &kMenu);
    RunWith(*window, [&] {
        // The title of the native window is what the user gets to see, after Qt has dealt with any
        // [*]; the widget's windowTitle could differ from it.
        EXPECT_EQ(window->Dialog()->windowHandle()->title(), "Kowabi");
        // Id 0 addresses the window's own caption instead of a control.
        window->SetText(0, "Kowabi - a[*]b.txt");
        EXPECT_EQ(window->Dialog()->windowHandle()->title(), "Kowabi - a[*]b.txt");
        // Reading it back must give the plain text, with no trace of how [*] was passed to Qt.
        EXPECT_EQ(window->Text(0), "Kowabi - a[*]b.txt");
        window->SetText(0, "Kowabi - フォーム.txt");
        EXPECT_EQ(window->Dialog()->windowHandle()->title(),
                  QString::fromUtf8("Kowabi - フォーム.txt"));
    });
}

TEST_F(QtWindowTest, MenuMnemonicsOpenPopupsAndItemsSendTheirCommands) {
    auto window = Make(kMainDialog, &kMenu);
    RunWith(*window, [&] {
        QTest::keyClick(window->Dialog()->focusWidget(), Qt::Key_F, Qt::AltModifier);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title(), "&File");
        const QList<QAction*> actions = popup->actions();
        // The separator counts as an action too: Open, separator, Exit.
        ASSERT_EQ(actions.size(), 3);
        EXPECT_TRUE(actions[1]->isSeparator());
        QTest::keyClick(popup, Qt::Key_O);
        // Choosing an item closes the popup; its command is looked for after the loop.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    });
    EXPECT_TRUE(events.Saw("command 1001"));
    // Alt+F goes to the menu bar, not to the class library as a key.
    EXPECT_EQ(std::count_if(events.trace.begin(), events.trace.end(),
                            [](const std::string& l) { return l.starts_with("key"); }),
              0);
}

TEST_F(QtWindowTest, SetMenuItemChangesCheckTextGrayAndCommand) {
    auto window = Make(kMainDialog, &kMenu);
    QAction* readOnly = window->Menu()->Find(32786);
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(readOnly->isChecked());

    // Finds the item by the first id and gives it the second, which is the same here, then the
    // text, the check mark and the gray state.
    window->SetMenuItem(32786, 32786, "&Read only", true, false);
    EXPECT_TRUE(readOnly->isChecked());
    // Choosing a checked item leaves its mark to the program.
    readOnly->trigger();
    // Qt flips a checkable action when it is triggered, so the mark has to be put back for this to
    // hold.
    EXPECT_TRUE(readOnly->isChecked());
    EXPECT_TRUE(events.Saw("command 32786"));

    // Renames the command: afterwards the same action answers to 32777, and 32786 finds nothing.
    window->SetMenuItem(32786, 32777, "&Locked", false, true);
    EXPECT_FALSE(readOnly->isChecked());
    EXPECT_FALSE(readOnly->isCheckable());  // no empty box beside an unchecked item
    EXPECT_FALSE(readOnly->isEnabled());
    EXPECT_EQ(readOnly->text(), "&Locked");
    EXPECT_EQ(window->Menu()->Find(32786), nullptr);
    EXPECT_EQ(window->Menu()->Find(32777), readOnly);
    // A disabled action does not fire, so it is enabled directly in Qt to see which command it now
    // sends.
    readOnly->setEnabled(true);
    readOnly->trigger();
    EXPECT_TRUE(events.Saw("command 32777"));
}

TEST_F(QtWindowTest, KeysGoToTheClassLibraryFirstAndOnce) {
    auto window = Make(kMainDialog, &kMenu);
    events.onKey = [](int vk) { return vk == VK_ESCAPE; };  // Escape used, Enter left alone
    RunWith(*window, [&] {
        // Drops what showing the window recorded, so the trace can be compared as a whole after
        // the loop.
        events.trace.clear();
        window->SetFocus(kEditId);
        QWidget* edit = Edit(*window);
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Escape);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_Enter);  // the keypad's
        EXPECT_TRUE(window->IsVisible());
    });
    // Escape is 27 and both Enter keys are 13. One entry for each press shows that a key left
    // unused is not offered a second time on its way to the edit.
    EXPECT_EQ(events.trace, (std::vector<std::string>{"key 27", "key 13", "key 13"}));
    // Enter, not used by the class library, reached the edit: two line ends.
    EXPECT_EQ(window->Text(kEditId), "\r\n\r\n");
}

TEST_F(QtWindowTest, AKeyTheClassLibraryUsesNeverReachesTheControl) {
    auto window = Make(kMainDialog, &kMenu);
    events.onKey = [](int) { return true; };
    RunWith(*window, [&] {
        window->SetFocus(kEditId);
        QTest::keyClick(Edit(*window), Qt::Key_Return);
        // Escape left unused is not QDialog's to turn into a close either.
        events.onKey = [](int) { return false; };
        QTest::keyClick(Edit(*window), Qt::Key_Escape);
        EXPECT_TRUE(window->IsVisible());
    });
    // Still empty: the Return was used by the handler and so was not entered as a line end.
    EXPECT_EQ(window->Text(kEditId), "");
    EXPECT_FALSE(events.Saw("close"));
}

TEST_F(QtWindowTest, CloseRequestsReachTheClassLibraryAndOnlyEndModalCloses) {
    auto window = Make(kMainDialog, &kMenu);
    // RunWith ends the loop again after the body, which has done so already; both give IDCANCEL,
    // so the result is the same whichever counts.
    const int result = RunWith(
        *window,
        [&] {
            window->Dialog()->close();
            EXPECT_TRUE(window->IsVisible());
            window->Dialog()->reject();
            EXPECT_TRUE(window->IsVisible());
            // Ending from inside the request, as the class library's Cancel does.
            events.onClose = [&] { window->EndModal(IDCANCEL); };
            window->Dialog()->close();
            EXPECT_FALSE(window->IsVisible());
        },
        IDCANCEL);
    EXPECT_EQ(result, IDCANCEL);
    // Two calls of close() and one of reject() make three; EndModal must not add a request of its
    // own.
    EXPECT_EQ(std::count(events.trace.begin(), events.trace.end(), "close"), 3);
}

TEST_F(QtWindowTest, RunModalReturnsTheResultOfEndModal) {
    auto window = Make(kMainDialog, &kMenu);
    // 42 is not an id any button gives, so it can come only from EndModal.
    EXPECT_EQ(RunWith(
                  *window, [] {}, 42),
              42);
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(QtWindowTest, AWindowEndedBeforeItsLoopNeverShows) {
    auto window = Make(kMainDialog, &kMenu);
    // The result has to be kept until RunModal is called, which then returns it without showing
    // the window.
    window->EndModal(IDCANCEL);
    bool shown = false;
    // A way out as well as a probe: if the loop did start, this notes the visible window and ends
    // it through QDialog.
    QTimer::singleShot(0, [&] {
        shown = window->IsVisible();
        window->Dialog()->done(0);
    });
    EXPECT_EQ(window->RunModal(), IDCANCEL);
    // With no loop run, the timer is still pending. It has to fire here, while the locals it
    // refers to exist and before `shown` is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(QtWindowTest, ResizesReportTheKindAndTheClientSize) {
    auto window = Make(kMainDialog, &kMenu);
    RunWith(*window, [&] {
        QtDialog* dialog = window->Dialog();
        const int bar = window->Menu()->Bar()->height();
        events.trace.clear();
        // The bar's height is added so that 500 x 300 is left for the client area, which is the
        // size reported.
        dialog->resize(500, 300 + bar);
        QCoreApplication::processEvents();
        EXPECT_EQ(events.trace.back(), "resize 0 500x300");
        dialog->showMaximized();
        // The window system may take its time and send other sizes on the way, so the test waits
        // for the latest entry to be of the maximized kind.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !events.trace.empty() && events.trace.back().starts_with("resize 2 "); }));
        const Rect client = window->ClientRect();
        EXPECT_EQ(events.trace.back(),
                  "resize 2 " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
        dialog->showMinimized();
        // A minimized window reports an empty client area, whatever size it had before.
        EXPECT_TRUE(QTest::qWaitFor([&] { return events.trace.back() == "resize 1 0x0"; }));
        EXPECT_TRUE(window->IsIconic());
    });
}

TEST_F(QtWindowTest, FirstPaintComesBeforeTheWindowIsSeenAndTextSetThereShows) {
    auto window = Make(kMainDialog, &kMenu);
    // 全角文字 (full-width letters) as code page 932 bytes, many times over.
    std::string text;
    // Four two-byte characters forty times over: 160 characters, enough ink to be counted on the
    // screen.
    for (int i = 0; i < 40; ++i) text += "\x91\x53\x8a\x70\x95\xb6\x8e\x9a";
    events.onPaint = [&] {
        // Limited to the first paint, since setting the text asks for a new paint and would
        // otherwise go on doing so.
        if (events.paints == 1) window->SetText(kEditId, text);
    };
    RunWith(*window, [&] {
        ASSERT_GE(events.paints, 1);
        QPlainTextEdit* edit = Edit(*window);
        QWidget* viewport = edit->viewport();
        // What the screen shows of the edit, not a fresh rendering of it.
        auto darkPixels = [&] {
            // The grab is taken from the dialog's native window, so the viewport's corner has to
            // be given in the dialog's coordinates.
            const QPoint at = viewport->mapTo(window->Dialog(), QPoint(0, 0));
            const QImage shot = window->Dialog()
                                    ->screen()
                                    ->grabWindow(window->Dialog()->winId(), at.x(), at.y(),
                                                 viewport->width(), viewport->height())
                                    .toImage();
            int dark = 0;
            for (int y = 0; y < shot.height(); ++y) {
                // The comparison adds 1 for a dark pixel and 0 for any other; below 96 of 255
                // counts as text and not as background.
                for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 96;
            }
            return dark;
        };
        // Waits, as the screen may lag behind the paint. An edit left blank would not reach 200
        // dark pixels.
        EXPECT_TRUE(QTest::qWaitFor([&] { return darkPixels() > 200; }));
        EXPECT_EQ(window->Text(kEditId), text);
    });
}

TEST_F(QtWindowTest, AWindowCoveredByItsControlStillPaints) {
    auto window = Make(kCoveredDialog);
    // The edit leaves no pixel of the window itself exposed, so the paint event must not depend on
    // that.
    RunWith(*window, [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return events.paints >= 1; })); });
}

TEST_F(QtWindowTest, IconsAreDrawnInClientCoordinatesDuringPaint) {
    // Each letter is looked up in the palette below, whose colors have alpha in the top byte; '.'
    // is 0 and thus fully transparent.
    constexpr const char* kRows[] = {"RRGG", "RRGG", "BB..", "BB.."};
    constexpr IconPalette kPalette[] = {
        {'R', 0xFFFF0000}, {'G', 0xFF00FF00}, {'B', 0xFF0000FF}, {'.', 0}};
    const IconResource icon{1, 4, 4, kRows, kPalette};
    auto window = Make(kEmptyDialog, &kMenu);
    window->SetIcon(&icon, true);
    window->SetIcon(&icon, false);
    const QImage shown = window->Dialog()->windowIcon().pixmap(4, 4).toImage();
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(qAlpha(shown.pixel(3, 3)), 0);

    // The picture is drawn anew in every paint, so it survives repaints of the window.
    events.onPaint = [&] {
        window->EraseIconBackground();
        window->DrawIcon(10, 5, &icon);
    };
    RunWith(*window, [&] {
        QtDialog* dialog = window->Dialog();
        dialog->update();
        const int bar = window->Menu()->Bar()->height();
        auto pixelAt = [&](int x, int y) {
            // Reads the real screen one pixel at a time. The bar's height is added because
            // DrawIcon counts from the client area and the grab from the top of the dialog.
            return dialog->screen()
                ->grabWindow(dialog->winId(), x, y + bar, 1, 1)
                .toImage()
                .pixel(0, 0);
        };
        // Waits for the first pixel only; once it shows, the rest of the same picture can be read
        // directly.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pixelAt(10, 5) == 0xFFFF0000u; }));
        // With the icon at (10, 5), this is its column 2 in row 0, a G; (10, 7) is row 2, a B, and
        // (12, 7) one of the dots.
        EXPECT_EQ(pixelAt(12, 5), 0xFF00FF00u);
        EXPECT_EQ(pixelAt(10, 7), 0xFF0000FFu);
        EXPECT_EQ(pixelAt(12, 7), dialog->palette().window().color().rgb());  // transparent
    });
    // Outside a paint, drawing calls do nothing.
    window->DrawIcon(0, 0, &icon);
    // Both calls only have to return without harm here, where no paint is going on.
    window->EraseIconBackground();
}

TEST_F(QtWindowTest, DroppedLocalFilesArriveInTheirOrder) {
    auto window = Make(kMainDialog, &kMenu);
    QWidget* viewport = Edit(*window)->viewport();
    QMimeData files;
    // The web address between the two files is not local and must be left out of the reported
    // paths without disturbing their order.
    files.setUrls({QUrl::fromLocalFile("/tmp/b form.txt"), QUrl("https://example.com/x"),
                   QUrl::fromLocalFile(QString::fromUtf8("/tmp/フォーム.txt"))});
    auto drag = [&](QWidget* target) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // As in a real drag, a target that refuses the enter event gets no drop; the return value
        // tells whether it was accepted.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return true;
    };
    EXPECT_FALSE(drag(viewport));  // until drops are accepted
    window->AcceptDrops(true);
    // Dropping on the edit's viewport must reach the window just as dropping on the dialog does.
    EXPECT_TRUE(drag(viewport));
    EXPECT_TRUE(drag(window->Dialog()));
    const std::string expected = "drop /tmp/b form.txt /tmp/フォーム.txt";
    // Two entries, one per accepted drop: the refused attempt left nothing, and no drop was
    // reported twice.
    EXPECT_EQ(events.trace, (std::vector<std::string>{expected, expected}));
    EXPECT_EQ(window->Text(kEditId), "");  // the edit took nothing of it as text
}

TEST_F(QtWindowTest, FocusNamesTheWindowAndControl) {
    auto window = Make(kMainDialog, &kMenu);
    // The focus asked for while the window is hidden has to be kept until it is shown.
    window->SetFocus(kEditId);  // before the window shows, as OnInitDialog does
    RunWith(*window, [&] {
        const FocusInfo focus = backend.Focus();
        // The window is named by its events object, the one given to the backend on creation, and
        // not by its peer.
        EXPECT_EQ(focus.window, &events);
        EXPECT_EQ(focus.controlId, kEditId);
    });
    // Lets the loss of focus be processed, after which the backend must no longer name the closed
    // window.
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.Focus().window, nullptr);
}

TEST_F(QtWindowTest, AnOwnedWindowIsModalOnItsOwnerAndPlacedInItsClientArea) {
    auto owner = Make(kMainDialog, &kMenu);
    RunWith(*owner, [&] {
        // The child gets a recorder of its own, declared before the child so that it outlives it.
        Recorder childEvents;
        DialogTemplate placed = kEmptyDialog;
        placed.x = 8;
        placed.y = 8;
        auto child = std::unique_ptr<QtWindow>(static_cast<QtWindow*>(
            backend.CreateDialogWindow(placed, nullptr, childEvents, owner.get()).release()));
        EXPECT_EQ(child->Dialog()->parentWidget(), owner->Dialog());
        EXPECT_EQ(child->Dialog()->windowModality(), Qt::WindowModal);
        // The template's 8, 8 are dialog units: they are converted with the child's own base units
        // and counted from the corner of the owner's client area.
        const QPoint expected =
            owner->Dialog()->Client()->mapToGlobal(QPoint(0, 0)) +
            QPoint(child->BaseUnits().ToPixelsX(8), child->BaseUnits().ToPixelsY(8));
        EXPECT_EQ(child->Dialog()->pos(), expected);
        // A loop inside the owner's loop: ending the child must return 7 from the inner one and
        // leave the owner running and visible.
        EXPECT_EQ(RunWith(
                      *child, [] {}, 7),
                  7);
        EXPECT_TRUE(owner->IsVisible());
    });
}

TEST_F(QtWindowTest, SystemMetricsGiveTheIconSize) {
    EXPECT_EQ(backend.SystemMetric(SM_CXICON), 32);
    EXPECT_EQ(backend.SystemMetric(SM_CYICON), 32);
}

}  // namespace
}  // namespace kowabi::qt
