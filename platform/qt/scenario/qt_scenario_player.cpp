#include "platform/qt/scenario/qt_scenario_player.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QtTest/QTest>

#include "platform/codec/edit_codec.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_text.h"
#include "platform/win_types.h"

namespace kowabi::qt {

namespace {
// The window that takes the next step: the innermost modal one, else the program's main
// window, which runs a loop of its own without Qt's modality.
QWidget* StepWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->property("kowabiAppWindow").toBool()) return w;
    }
    return nullptr;
}

constexpr int kWaitMs = 2;
constexpr int kReadyWaits = 2500;  // about five seconds for a window to be shown and active

unsigned StyleOf(const QMessageBox& box) {
    const QMessageBox::StandardButtons b = box.standardButtons();
    unsigned style = MB_OK;
    if (b == (QMessageBox::Ok | QMessageBox::Cancel)) style = MB_OKCANCEL;
    if (b == (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) style = MB_YESNOCANCEL;
    if (b == (QMessageBox::Yes | QMessageBox::No)) style = MB_YESNO;
    if (box.defaultButton() != nullptr && box.defaultButton() == box.button(QMessageBox::No))
        style |= MB_DEFBUTTON2;
    switch (box.icon()) {
        case QMessageBox::Critical:
            return style | MB_ICONHAND;
        case QMessageBox::Question:
            return style | MB_ICONQUESTION;
        case QMessageBox::Warning:
            return style | MB_ICONEXCLAMATION;
        case QMessageBox::Information:
            return style | MB_ICONASTERISK;
        default:
            return style;
    }
}

QMessageBox::StandardButton ButtonOf(int answer) {
    switch (answer) {
        case IDOK:
            return QMessageBox::Ok;
        case IDYES:
            return QMessageBox::Yes;
        case IDNO:
            return QMessageBox::No;
        default:
            return QMessageBox::Cancel;
    }
}

std::string Caption(const QWidget& w) {
    QString title = w.windowTitle();
    title.replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
    return ToUtf8(title);
}

bool Inside(const QWidget* w, const QWidget* ancestor) {
    for (; w != nullptr; w = w->parentWidget()) {
        if (w == ancestor) return true;
    }
    return false;
}

int QtKeyOf(int virtualKey) {
    switch (virtualKey) {
        case VK_RETURN:
            return Qt::Key_Return;
        case VK_ESCAPE:
            return Qt::Key_Escape;
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_DELETE:
            return Qt::Key_Delete;
        case VK_LEFT:
            return Qt::Key_Left;
        case VK_RIGHT:
            return Qt::Key_Right;
        case VK_HOME:
            return Qt::Key_Home;
        case VK_END:
            return Qt::Key_End;
        default:
            return Pressable(virtualKey) ? virtualKey : 0;
    }
}

// The item of `menu` or of its submenus that sends `command`, or null.
QAction* MenuAction(const QMenu& menu, int command) {
    for (QAction* item : menu.actions()) {
        if (item->menu() != nullptr) {
            if (QAction* inner = MenuAction(*item->menu(), command)) return inner;
            continue;
        }
        if (!item->isSeparator() && item->data().isValid() && item->data().toInt() == command)
            return item;
    }
    return nullptr;
}

// The menu item that sends `command`, or null.
QAction* MenuAction(const QWidget& window, int command) {
    const auto* bar = window.findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (bar == nullptr) return nullptr;
    for (QAction* top : bar->actions()) {
        if (top->menu() == nullptr) continue;
        if (QAction* item = MenuAction(*top->menu(), command)) return item;
    }
    return nullptr;
}

QWidget* ControlWidget(const QtDialog& window, int id) {
    for (QWidget* w : window.Client()->findChildren<QWidget*>()) {
        if (ControlIdOf(*w) == id) return w;
    }
    return nullptr;
}

// What `bytes` typed into `widget` (or the control it is part of) are as characters.
QString TypedText(const QWidget& widget, const std::string& bytes) {
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
        const QVariant codePage = w->property("kowabiCodePage");
        if (!codePage.isValid()) continue;
        if (codePage.toInt() == kUtf8) break;
        const std::u16string shown = codec::EditCodec(codePage.toInt()).ToEdit(bytes);
        return QString::fromStdU16String(shown);
    }
    return FromUtf8(bytes);
}

int TemplateIdOf(const QtDialog& window) {
    return window.property("kowabiTemplateId").isValid()
               ? window.property("kowabiTemplateId").toInt()
               : 0;
}

std::string Named(const QtDialog& window) {
    return "dialog " + std::to_string(TemplateIdOf(window));
}
}  // namespace

ScenarioPlayer::ScenarioPlayer(Scenario& scenario) : m_scenario(scenario) {
    Schedule(0);
}

void ScenarioPlayer::Schedule(int delayMs) {
    QTimer::singleShot(delayMs, this, [this] { Tick(); });
}

// A window answered or ended keeps its loop until the code that ran it has its result; the
// next step waits for that, as a person waits for the program.
bool ScenarioPlayer::Settled() {
    // A window hidden and never closed would hold the script for good: about five seconds,
    // then it is a script error and the script goes on.
    if (m_closing && !m_closing->isVisible()) {
        if (++m_closingWaits < kReadyWaits) return false;
        const auto* dialog = qobject_cast<const QtDialog*>(m_closing.data());
        m_scenario.Fail((dialog != nullptr ? Named(*dialog) : std::string("a window")) +
                        " was hidden but not closed in about five seconds");
    }
    m_closingWaits = 0;
    m_closing = nullptr;  // gone, or it stayed open (a refused name): nothing to wait for
    if (m_fileDialog == nullptr && m_fileAnswer >= 0) {
        // The dialog took the name it was given.
        if (m_fileAnswer == ScenarioStep::Refused)
            m_scenario.Fail(FileDialogTook(m_fileOpen, m_fileName));
        m_fileAnswer = -1;
    }
    return true;
}

void ScenarioPlayer::Tick() {
    // Exactly one tick is pending at any time: the next is asked for before a step runs, so
    // it comes inside whatever modal loop the step opens.
    if (!Settled()) {
        Schedule(kWaitMs);
        return;
    }
    QWidget* modal = StepWindow();
    // QTest's key and mouse calls run the event loop: the next step waits until the one under
    // way on this window is done (a window it opens takes steps meanwhile).
    if (modal == nullptr || modal == m_busyOn) {
        Schedule(kWaitMs);
        return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        if (m_fileDialog != nullptr && Inside(box, m_fileDialog)) {
            OnRefusal(*box);
        } else {
            OnBox(*box);
        }
    } else if (auto* files = qobject_cast<QFileDialog*>(modal); files && !Ready(*files)) {
        return;
    } else if (files != nullptr) {
        OnFileDialog(*files);
    } else if (auto* window = qobject_cast<QtDialog*>(modal)) {
        OnProgramWindow(*window);
    } else {
        Schedule(kWaitMs);
    }
}

void ScenarioPlayer::Answer(QWidget& widget, QWidget* button, bool escape) {
    Schedule(0);
    m_closing = &widget;
    const QPointer<QWidget> outer = m_busyOn;
    m_busyOn = &widget;
    if (escape) {
        QTest::keyClick(&widget, Qt::Key_Escape);
    } else if (button != nullptr) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    m_busyOn = outer;
}

void ScenarioPlayer::OnBox(QMessageBox& box) {
    const int answer = AnswerBox(m_scenario, ToUtf8(box.text()), Caption(box), StyleOf(box));
    if (answer == kPressEscape) return Answer(box, nullptr, true);
    Answer(box, box.button(ButtonOf(answer)));
}

void ScenarioPlayer::OnRefusal(QMessageBox& box) {
    // The file dialog's own warning about the name it refused: read, and put away.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (ok == nullptr) ok = box.button(QMessageBox::No);
    Answer(box, ok);
}

void ScenarioPlayer::OnFileDialog(QFileDialog& dialog) {
    if (dialog.fileMode() == QFileDialog::Directory) {
        OnFolderBrowser(dialog);
        return;
    }
    const bool open = dialog.acceptMode() == QFileDialog::AcceptOpen;
    if (m_fileDialog == &dialog && m_fileAnswer >= 0) {
        // Still open after a name: refused.
        const bool wanted = m_fileAnswer == ScenarioStep::Choose;
        m_fileAnswer = -1;
        if (wanted) {
            m_scenario.Fail(FileDialogRefused(open, m_fileName));
            GiveUp(dialog);
            return;
        }
    }
    const std::optional<ScenarioStep> step = TakeFileStep(m_scenario, open);
    if (!step) {
        GiveUp(dialog);
        return;
    }
    if (step->value == ScenarioStep::Cancel) {
        QAbstractButton* cancel = nullptr;
        for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
            if (b->text().remove(u'&') == QFileDialog::tr("Cancel") || b->text() == "Cancel")
                cancel = b;
        }
        if (cancel == nullptr) {
            GiveUp(dialog);
            return;
        }
        Answer(dialog, cancel);
        return;
    }
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr) {
        m_scenario.Fail("the file dialog has no name to type into");
        GiveUp(dialog);
        return;
    }
    TypeName(dialog, *edit, *step);
}

// The folder browser: the folder's path typed into it and Enter, or its Cancel. A folder it
// will not take (one that does not exist) is a script error, and the browser is cancelled.
void ScenarioPlayer::OnFolderBrowser(QFileDialog& dialog) {
    if (m_fileDialog == &dialog && m_fileAnswer >= 0) {
        m_fileAnswer = -1;
        m_scenario.Fail(NoSuchFolder(m_fileName));
        GiveUp(dialog);
        return;
    }
    const std::optional<ScenarioStep> step =
        TakeFolderStep(m_scenario, ToUtf8(dialog.windowTitle()),
                       QFile::encodeName(dialog.directory().absolutePath()).toStdString());
    if (!step) {
        GiveUp(dialog);
        return;
    }
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (step->value == ScenarioStep::Cancel || edit == nullptr) {
        if (edit == nullptr) m_scenario.Fail("the folder browser has no name to type into");
        GiveUp(dialog);
        return;
    }
    TypeName(dialog, *edit, *step);
}

// Given up, as a person would by cancelling; the next step waits until its loop is over.
void ScenarioPlayer::GiveUp(QFileDialog& dialog) {
    Schedule(0);
    m_closing = &dialog;
    dialog.reject();
}

// The step's name typed and Enter; a dialog still open at the next tick refused the name.
void ScenarioPlayer::TypeName(QFileDialog& dialog, QLineEdit& edit, const ScenarioStep& step) {
    m_fileDialog = &dialog;
    m_fileAnswer = step.value;
    m_fileName = step.text;
    m_fileOpen = dialog.acceptMode() == QFileDialog::AcceptOpen;
    const QPointer<QWidget> outer = m_busyOn;
    m_busyOn = &dialog;
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    // The whole name in one piece, as an input method commits it: typed key by key, the
    // dialog's completion would act on every partial name (selecting the folders on the way).
    QInputMethodEvent typed;
    typed.setCommitString(QFile::decodeName(step.text.c_str()));
    QApplication::sendEvent(&edit, &typed);
    // A completion list may have opened; it goes away with the name typed.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->hide();
    Schedule(0);
    m_closing = &dialog;
    QTest::keyClick(&edit, Qt::Key_Return);
    m_busyOn = outer;
}

// A window is ready for a person once it is shown, painted and has the focus; until then the
// tick comes again. One that is not ready after about five seconds is a script error, and the
// script goes on with it as it is.
bool ScenarioPlayer::Ready(QWidget& window) {
    if (m_ready.count(&window)) return true;
    const bool ready = window.isVisible() && window.windowHandle() != nullptr &&
                       window.windowHandle()->isExposed() && window.isActiveWindow();
    if (!ready && ++m_waits < kReadyWaits) {
        Schedule(kWaitMs);
        return false;
    }
    if (!ready) {
        const auto* dialog = qobject_cast<const QtDialog*>(&window);
        m_scenario.Fail((dialog != nullptr ? Named(*dialog) : std::string("a file dialog")) +
                        " was not shown with the focus in about five seconds");
    }
    m_waits = 0;
    m_ready.insert(&window);
    QObject::connect(&window, &QObject::destroyed, this, [this, w = &window] { m_ready.erase(w); });
    return true;
}

void ScenarioPlayer::OnProgramWindow(QtDialog& window) {
    if (!Ready(window)) return;
    std::optional<ScenarioStep> step = m_scenario.TakeStep();
    if (!step) {
        m_scenario.Fail("the script ended while " + Named(window) + " was still open");
        Schedule(0);
        m_closing = &window;
        window.EndModal(IDCANCEL);
        return;
    }
    Schedule(0);
    m_closing = &window;
    const QPointer<QWidget> outer = m_busyOn;
    m_busyOn = &window;
    Perform(window, *step);
    m_busyOn = outer;
}

void ScenarioPlayer::Perform(QtDialog& window, const ScenarioStep& step) {
    using S = ScenarioStep;
    switch (step.kind) {
        case S::Command:
            Press(window, step.value);
            break;
        case S::Key:
            SendKey(window, step.value);
            break;
        case S::Type:
            TypeText(window, step);
            break;
        case S::Close:
            window.close();  // a close event, as the close box sends
            break;
        case S::Resize:
            if (step.value) {
                window.showMaximized();
            } else {
                if (window.isMaximized() || window.isMinimized()) window.showNormal();
                window.resize(step.width, step.height + window.Client()->y());
            }
            break;
        case S::Minimize:
            window.showMinimized();
            break;
        case S::Restore:
            window.showNormal();
            break;
        case S::Paint:
            // The desktop paints no minimised window: its icon is the desktop's to show.
            if (window.isMinimized()) {
                m_scenario.Fail(Describe(step) + " of a minimised window: nothing paints it");
            } else {
                window.repaint();
            }
            break;
        case S::Drop:
            Drop(window, step);
            break;
        case S::Shift:
            Hold(window, step.value != 0);
            break;
        case S::Focus:
            if (step.value < 0) {
                if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
            } else if (QWidget* target =
                           step.value == 0 ? &window : ControlWidget(window, step.value);
                       target != nullptr && !target->isEnabled()) {
                m_scenario.Fail(Describe(step) + ": the control is disabled");
            } else if (target != nullptr) {
                // As a click into it would, the window becomes the active one.
                if (!window.isActiveWindow()) window.activateWindow();
                target->setFocus(Qt::OtherFocusReason);
            } else {
                m_scenario.Fail(Named(window) + " has no control " + std::to_string(step.value));
            }
            break;
        case S::Run:
            step.fn();
            break;
        case S::Box:
        case S::File:
        case S::Folder:
            m_scenario.Fail(NeverShown(step));
            break;
    }
}

void ScenarioPlayer::Press(QWidget& window, int command) {
    auto* dialog = static_cast<QtDialog*>(&window);
    if (QWidget* control = ControlWidget(*dialog, command)) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button != nullptr && button->isVisible() && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    if (QAction* item = MenuAction(window, command)) {
        if (!item->isEnabled() || !item->isVisible()) {
            m_scenario.Fail("command " + std::to_string(command) + " is grayed in " +
                            Named(*dialog));
            return;
        }
        item->trigger();
        return;
    }
    m_scenario.Fail("nothing in " + Named(*dialog) + " sends command " + std::to_string(command));
}

void ScenarioPlayer::SendKey(QtDialog& window, int virtualKey) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != &window) {
        m_scenario.Fail("key " + std::to_string(virtualKey) + " with nothing focused");
        return;
    }
    const int key = QtKeyOf(virtualKey);
    if (key == 0) {
        m_scenario.Fail("key " + std::to_string(virtualKey) + " has no key to press");
        return;
    }
    QTest::keyClick(focus, static_cast<Qt::Key>(key), m_shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void ScenarioPlayer::TypeText(QtDialog& window, const ScenarioStep& step) {
    const std::string& bytes = step.text;
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != &window) {
        m_scenario.Fail(Describe(step) + " with nothing focused");
        return;
    }
    // Line ends are the Enter key, Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+Z (18, 03, 16, 1A) those keys;
    // everything else is typed as the characters it is, in the control's code page.
    const QString text = TypedText(*focus, bytes);
    const Qt::KeyboardModifiers mods = m_shift ? Qt::ShiftModifier : Qt::NoModifier;
    QString run;
    const auto flush = [&] {
        // Keys for what a keyboard has; the rest (Japanese, say) as an input method commits it.
        qsizetype ascii = 0;
        while (ascii < run.size() && run[ascii].unicode() < 0x7F) ++ascii;
        if (ascii == run.size()) {
            if (!run.isEmpty()) QTest::keyClicks(focus, run, mods);
        } else {
            QInputMethodEvent typed;
            typed.setCommitString(run);
            QApplication::sendEvent(focus, &typed);
        }
        run.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
        if (ch == u'\n' || ch == 0x18 || ch == 0x03 || ch == 0x16 || ch == 0x1A) {
            flush();
            if (ch == u'\n') {
                QTest::keyClick(focus, Qt::Key_Return, mods);
            } else {
                const Qt::Key key = ch == 0x18   ? Qt::Key_X
                                    : ch == 0x03 ? Qt::Key_C
                                    : ch == 0x16 ? Qt::Key_V
                                                 : Qt::Key_Z;
                QTest::keyClick(focus, key, mods | Qt::ControlModifier);
            }
            continue;
        }
        run += text[i];
    }
    flush();
}

void ScenarioPlayer::Drop(QtDialog& window, const ScenarioStep& step) {
    QList<QUrl> urls;
    for (const std::string& p : step.paths) {
        // The whole path, a NUL byte in it too, as a drop's URL can carry one.
        const QString path =
            QFile::decodeName(QByteArray(p.data(), static_cast<qsizetype>(p.size())));
        urls << (path.contains(QStringLiteral("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
    }
    QMimeData mime;
    mime.setUrls(urls);
    QWidget* client = window.Client();
    const QPoint at = client->rect().center();
    QWidget* target = client->childAt(at);
    if (target == nullptr) target = client;
    const QPoint local = target->mapFrom(client, at);
    const Qt::KeyboardModifiers mods = m_shift ? Qt::ShiftModifier : Qt::NoModifier;
    QDragEnterEvent enter(local, Qt::CopyAction, &mime, Qt::LeftButton, mods);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return;  // the window takes no drops of these
    QDropEvent drop(QPointF(local), Qt::CopyAction, &mime, Qt::LeftButton, mods);
    QApplication::sendEvent(target, &drop);
}

void ScenarioPlayer::Hold(QtDialog& window, bool shift) {
    // Through the window system, so the keyboard state the program asks for changes too.
    m_shift = shift;
    if (shift) {
        QTest::keyPress(window.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    } else {
        QTest::keyRelease(window.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    }
}

}  // namespace kowabi::qt
