/*
 * Builds a window from a dialog template and lets callers read and change it by numeric id. The
 * constructor creates the QtDialog, sets the client's font and derives the dialog units from it,
 * then adds the menu and the controls and sizes the window in those units. Clicks, menu choices
 * and changes of the modified state go out through WindowEvents. Calls for a control come in with
 * its id, go through Find and end at the QtControl; an unknown id does nothing or yields a default
 * value. RunModal blocks until the window closes, and EndModal stores the result that it returns.
 */
#include "platform/qt/qt_window.h"

#include <QEventLoop>
#include <QPushButton>

#include "platform/qt/frame_extents.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_text.h"

namespace kowabi::qt {

namespace {
Qt::WindowFlags FlagsOf(const DialogTemplate& dialog, bool owned) {
    // An owned window is a dialog of its owner; the others are windows of their own.
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    // With this hint Qt adds no title bar buttons by itself, so the window gets just those its
    // template's style asks for.
    flags |= Qt::CustomizeWindowHint;
    if (dialog.style & WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    else
        flags |= Qt::FramelessWindowHint;
    if (dialog.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (dialog.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// Rect's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
// itself. Left 10 and width 5 give 15 here, where right() would give 14.
Rect RectOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
}  // namespace

QtWindow::QtWindow(const DialogTemplate& dialog, const MenuTemplate* menu, WindowEvents& events,
                   QtWindow* owner)
    : m_dialog(new QtDialog(events, owner ? owner->Dialog() : nullptr,
                            FlagsOf(dialog, owner != nullptr))),
      m_appWindow(owner == nullptr && (dialog.exStyle & WS_EX_APPWINDOW) != 0) {
    // Blocks input to the owner while this window is up, but leaves unrelated windows usable.
    if (owner != nullptr) m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setProperty("kowabiTemplateId", dialog.id);
    m_dialog->setProperty("kowabiAppWindow", m_appWindow);
    QWidget* client = m_dialog->Client();
    client->setFont(DialogFont(dialog));
    // Must follow setFont, as the units come from the font, and precede CreateControls, the sizing
    // and Place, which all convert with them.
    m_units = DialogBaseUnits::Of(client->font());
    if (menu != nullptr) {
        // The handler holds `events` by reference, so the events object must outlive the dialog.
        // The same goes for the handlers made in CreateControls.
        m_menu = std::make_unique<QtMenu>(*menu, m_dialog,
                                          [&events](int command) { events.RawCommand(command); });
        m_dialog->SetMenuBar(m_menu->Bar());
    }
    CreateControls(dialog);
    SetText(0, dialog.caption != nullptr ? dialog.caption : "");
    const int width = m_units.ToPixelsX(dialog.cx);
    const int height = m_units.ToPixelsY(dialog.cy);
    m_dialog->SetClientSize(width, height);
    // Without a sizing border the window is frozen at its present size, so this must come after
    // SetClientSize.
    if (!(dialog.style & WS_THICKFRAME)) m_dialog->setFixedSize(m_dialog->size());
    Place(dialog, owner);
}

QtWindow::~QtWindow() {
    delete m_dialog;
}

void QtWindow::CreateControls(const DialogTemplate& dialog) {
    WindowEvents& events = m_dialog->Events();
    for (const ControlTemplate& c : dialog.controls) {
        auto control = std::make_unique<QtControl>(c, m_dialog->Client(), m_units);
        // What its text is in, for whoever types into it from outside the class library.
        control->Widget()->setProperty("kowabiCodePage", c.codePage);
        m_dialog->Watch(control->Widget());
        const int id = c.id;
        if (auto* button = qobject_cast<QPushButton*>(control->Widget())) {
            QObject::connect(button, &QPushButton::clicked, m_dialog,
                             [&events, id] { events.RawCommand(id); });
        }
        control->WatchModified([&events, id] { events.RawModifiedChanged(id); });
        // Each control is handed the one that follows it in the template, so the template's order
        // matters. This runs before the push_back; after it, back() would be the new control
        // itself.
        if (!m_controls.empty()) m_controls.back()->SetBuddy(*control);
        m_controls.push_back(std::move(control));
    }
}

void QtWindow::Place(const DialogTemplate& dialog, const QtWindow* owner) {
    // The template's position is on the screen, or in the owner's client area.
    QPoint origin;
    // Without an owner the origin stays (0, 0), the screen's. With the owner's client area at
    // (200, 100) and an offset of (30, 20) pixels, the window goes to (230, 120).
    if (owner != nullptr) origin = owner->Dialog()->Client()->mapToGlobal(QPoint(0, 0));
    m_dialog->move(origin + QPoint(m_units.ToPixelsX(dialog.x), m_units.ToPixelsY(dialog.y)));
}

// When several controls share an id, the first in the template's order is found and the later ones
// cannot be reached by id.
QtControl* QtWindow::Find(int id) const {
    for (const auto& c : m_controls) {
        if (c->Id() == id) return c.get();
    }
    return nullptr;
}

QWidget* QtWindow::ControlWidget(int id) const {
    const QtControl* c = Find(id);
    return c != nullptr ? c->Widget() : nullptr;
}

int QtWindow::RunModal() {
    // A window ended before its loop began (during its initialisation) never shows.
    if (m_ended) return m_result;
    const int closed = m_appWindow ? RunAppWindow() : m_dialog->exec();
    // Ended from outside the class library (QtDialog::EndModal): what it was ended with.
    return m_ended ? m_result : closed;
}

int QtWindow::RunAppWindow() {
    // The same loop as exec()'s, without Qt's modality: to the desktop the application's own
    // window is an ordinary window, not a modal dialog of nothing.
    QEventLoop loop;
    // Connected before show(), so that a dialog which finishes while being shown still reaches the
    // loop.
    QObject::connect(m_dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    m_dialog->setResult(0);
    m_dialog->show();
    loop.exec(QEventLoop::DialogExec);
    // The dialog may be gone once the loop returns; the answer is then 0.
    return m_dialog ? m_dialog->result() : 0;
}

void QtWindow::EndModal(int result) {
    // Both fields are set before the dialog is told, so RunModal finds them when its loop returns.
    // RunModal does not clear m_ended: running the window again returns the stored result at once.
    m_ended = true;
    m_result = result;
    m_dialog->EndModal(result);
}

void QtWindow::SetText(int id, std::string_view text) {
    if (id == 0) {
        // Keeps the title as given, for Text and ReadText. The widget's own title cannot serve,
        // since LiteralWindowTitle turns "a[*]" into "a[*][*]".
        m_title = text;
        m_dialog->setWindowTitle(LiteralWindowTitle(text));
    } else if (QtControl* c = Find(id)) {
        c->SetText(text);
    }
}

std::string QtWindow::Text(int id) const {
    if (id == 0) return m_title;
    const QtControl* c = Find(id);
    return c != nullptr ? c->Text() : std::string();
}

ControlText QtWindow::ReadText(int id) const {
    if (id == 0) return {m_title, 0, {}};
    const QtControl* c = Find(id);
    return c != nullptr ? c->ReadText() : ControlText{};
}

void QtWindow::SetCodePage(int id, int codePage, bool references) {
    if (QtControl* c = Find(id)) c->SetCodePage(codePage, references);
}

bool QtWindow::IsModified(int id) const {
    const QtControl* c = Find(id);
    return c != nullptr && c->IsModified();
}

void QtWindow::SetModified(int id, bool modified) {
    if (QtControl* c = Find(id)) c->SetModified(modified);
}

void QtWindow::BlankBytes(int id, const std::vector<ByteRange>& ranges) {
    if (QtControl* c = Find(id)) c->BlankBytes(ranges);
}

void QtWindow::SetReadingAids(int id, const ReadingAids& aids) {
    if (QtControl* c = Find(id)) c->SetReadingAids(aids);
}

ReadingAids QtWindow::GetReadingAids(int id) const {
    const QtControl* c = Find(id);
    return c ? c->GetReadingAids() : ReadingAids{};
}

ByteRange QtWindow::Selection(int id) const {
    const QtControl* c = Find(id);
    return c ? c->Selection() : ByteRange{};
}

void QtWindow::SetReadOnly(int id, bool readOnly) {
    if (QtControl* c = Find(id)) c->SetReadOnly(readOnly);
}

void QtWindow::SetSelection(int id, int start, int end) {
    if (QtControl* c = Find(id)) c->SetSelection(start, end);
}

void QtWindow::ScrollCaret(int id) {
    if (QtControl* c = Find(id)) c->ScrollCaret();
}

// Id 0 places the whole window on the screen; any other id places a control within the client
// area.
void QtWindow::Move(int id, Rect r, bool repaint) {
    const QRect target(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (id == 0) {
        // The window's rectangle includes its frame, as the original platform's does.
        if (const std::optional<QMargins> frame = Frame()) {
            // setGeometry takes the area inside the frame. With margins of 4 left, 30 top, 4 right
            // and 4 bottom, a 400 x 300 target at (0, 0) becomes 392 x 266 at (4, 30).
            m_dialog->setGeometry(target.marginsRemoved(*frame));
            return;
        }
        // A frame not known before the first show comes off once it is: a second layout.
        m_dialog->move(target.topLeft());
        m_dialog->resize(target.size());
        m_dialog->KeepOuterSize(target.size());
        return;
    }
    if (QtControl* c = Find(id)) {
        c->Widget()->setGeometry(target);
        if (repaint) c->Widget()->update();
    }
}

std::optional<QMargins> QtWindow::Frame() const {
    if (m_dialog->isVisible()) {
        const QRect outer = m_dialog->frameGeometry();
        const QRect inner = m_dialog->geometry();
        // QRect's right and bottom edges are both inclusive here, so their differences are the
        // exact margins.
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    // Qt knows a frame only once the window is up; the window manager may tell the main
    // window's before. A dialog keeps to Qt's way: it opens over its owner, told by Qt.
    if (!m_frameAsked && m_appWindow) {
        // Set before the answer is known, so even an empty answer is final and the question is put
        // once per window.
        m_frameAsked = true;
        m_frameBeforeShow = FrameExtentsBeforeShow(*m_dialog);
    }
    return m_frameBeforeShow;
}

// The window's rectangle includes its frame, the counterpart of Move with id 0; a frame still
// unknown counts as zero. A control's is relative to the client area.
Rect QtWindow::ControlRect(int id) const {
    if (id == 0 && m_dialog->isVisible()) return RectOf(m_dialog->frameGeometry());
    if (id == 0) {
        const QRect inner = m_dialog->geometry();
        return RectOf(QRect(inner.topLeft(), inner.size().grownBy(Frame().value_or(QMargins()))));
    }
    const QtControl* c = Find(id);
    return c != nullptr ? RectOf(c->Widget()->geometry()) : Rect{};
}

void QtWindow::SetFocus(int id) {
    QWidget* target = id == 0 ? m_dialog.data() : ControlWidget(id);
    if (target != nullptr) target->setFocus(Qt::OtherFocusReason);
}

Rect QtWindow::ClientRect() const {
    const QWidget* client = m_dialog->Client();
    return {0, 0, client->width(), client->height()};
}

bool QtWindow::IsVisible() const {
    return m_dialog->isVisible();
}

bool QtWindow::IsIconic() const {
    return m_dialog->isMinimized();
}

void QtWindow::SetIcon(const IconResource* icon, bool) {
    // One picture serves as the large and the small icon.
    m_dialog->setWindowIcon(icon != nullptr ? IconOf(*icon) : QIcon());
}

void QtWindow::SetMenuItem(int command, int newCommand, std::string_view text, bool checked,
                           bool grayed) {
    if (m_menu) m_menu->SetItem(command, newCommand, text, checked, grayed);
}

// Empty when the window has no menu or no item sends `command`. The last field means grayed, hence
// the negated isEnabled().
std::optional<WindowPeer::MenuItemView> QtWindow::MenuItem(int command) const {
    const QAction* action = m_menu ? m_menu->Find(command) : nullptr;
    if (action == nullptr) return std::nullopt;
    return MenuItemView{ToUtf8(action->text()), action->isChecked(), !action->isEnabled()};
}

void QtWindow::AcceptDrops(bool accept) {
    m_dialog->SetAcceptFileDrops(accept);
}

void QtWindow::EraseIconBackground() {
    QPainter* painter = m_dialog->Painter();
    if (painter == nullptr) return;
    const QWidget* client = m_dialog->Client();
    // The painter works in the dialog's coordinates, so the client area is filled at its place in
    // the dialog, not from (0, 0).
    painter->fillRect(client->geometry(), m_dialog->palette().window());
}

// x and y count from the client area's corner, so its position in the dialog is added. Without a
// current painter nothing is drawn.
void QtWindow::DrawIcon(int x, int y, const IconResource* icon) {
    QPainter* painter = m_dialog->Painter();
    if (painter == nullptr || icon == nullptr) return;
    painter->drawImage(m_dialog->Client()->pos() + QPoint(x, y), IconImage(*icon));
}

}  // namespace kowabi::qt
