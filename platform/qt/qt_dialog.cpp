#include "platform/qt/qt_dialog.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_message_keys.h"
#include "platform/win_types.h"

namespace kowabi::qt {

namespace {
// The local files a drag carries, in the order given; empty when it carries none.
std::vector<std::string> LocalFiles(const QMimeData* mime) {
    std::vector<std::string> paths;
    if (mime == nullptr || !mime->hasUrls()) return paths;
    for (const QUrl& url : mime->urls()) {
        // File names go to the system as they are, in its own encoding.
        if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}
}  // namespace

QtDialog::QtDialog(WindowEvents& events, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_events(events), m_client(new QWidget(this)) {
    m_client->installEventFilter(this);
    Watch(this);
}

void QtDialog::SetMenuBar(QMenuBar* bar) {
    m_menuBar = bar;
    LayOut();
}

int QtDialog::MenuBarHeight(int width) const {
    if (m_menuBar == nullptr) return 0;
    // A narrow window wraps its menu bar onto more lines, as the original's does.
    const int height = m_menuBar->heightForWidth(width);
    return height > 0 ? height : m_menuBar->sizeHint().height();
}

void QtDialog::SetClientSize(int width, int height) {
    resize(width, height + MenuBarHeight(width));
    LayOut();
}

void QtDialog::LayOut() {
    const int bar = MenuBarHeight(width());
    if (m_menuBar != nullptr) m_menuBar->setGeometry(0, 0, width(), bar);
    m_client->setGeometry(0, bar, width(), std::max(height() - bar, 0));
}

void QtDialog::Watch(QWidget* child) {
    child->installEventFilter(this);
    // A scroll area's drags arrive at its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(child)) {
        area->viewport()->installEventFilter(this);
    }
}

void QtDialog::SetAcceptFileDrops(bool accept) {
    m_acceptFileDrops = accept;
    // Drags over parts that take no drops of their own come up to the window.
    setAcceptDrops(accept);
    m_client->setAcceptDrops(accept);
}

void QtDialog::EndModal(int result) {
    m_ending = true;
    done(result);
}

void QtDialog::reject() {
    if (!m_ending) m_events.RawCloseRequest();
}

void QtDialog::closeEvent(QCloseEvent* e) {
    if (m_ending) {
        e->accept();
        return;
    }
    e->ignore();
    m_events.RawCloseRequest();
}

void QtDialog::keyPressEvent(QKeyEvent* e) {
    // Escape and Enter are the class library's to handle (RawKey), not QDialog's.
    QWidget::keyPressEvent(e);
}

void QtDialog::paintEvent(QPaintEvent*) {
    ++m_paints;
    // A minimised window is the desktop's icon: it draws nothing, whatever the platform sends.
    if (isMinimized()) return;
    QPainter painter(this);
    m_painter = &painter;
    m_events.RawPaint();
    m_painter = nullptr;
}

void QtDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The native window exists from the first show on; its exposures are watched from then.
    if (!m_watchingWindow && windowHandle() != nullptr) {
        windowHandle()->installEventFilter(this);
        m_watchingWindow = true;
    }
    // Without a frame to come (no window manager), the size given is the size kept.
    if (m_outerSize.isValid()) QTimer::singleShot(2000, this, [this] { m_outerSize = QSize(); });
}

bool QtDialog::Exposed(QEvent* e) {
    const int paints = m_paints;
    QObject* window = windowHandle();
    window->event(e);  // Qt paints what the exposure uncovered
    // Controls that cover every pixel leave the window itself nothing to paint, so Qt sends it
    // no paint event; it still hears of the paint, as a window under its controls does on
    // the original platform. Drawing calls do nothing then.
    if (m_paints == paints && windowHandle()->isExposed() && !isMinimized()) m_events.RawPaint();
    TakeOffFrame();
    return true;
}

void QtDialog::TakeOffFrame() {
    // Only a window on the screen: a minimised one is left alone until it is restored.
    if (!m_outerSize.isValid() || windowHandle() == nullptr || !windowHandle()->isExposed()) return;
    // The window manager tells its frame some time after the window is mapped, not always
    // by the first exposure.
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) return;
    resize(m_outerSize - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    m_outerSize = QSize();
}

void QtDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    LayOut();
}

void QtDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) ReportSize();
}

void QtDialog::ReportSize() {
    SizeReport report{SIZE_RESTORED, m_client->width(), m_client->height()};
    if (isMinimized()) {
        report = {SIZE_MINIMIZED, 0, 0};  // a minimised window has no client area to speak of
    } else if (isMaximized()) {
        report.kind = SIZE_MAXIMIZED;
    }
    if (report == m_lastSize) return;
    m_lastSize = report;
    m_events.RawResize(report.kind, report.width, report.height);
}

bool QtDialog::OfferKey(QObject* watched, QKeyEvent* e) {
    // A key that travels up from the focused control is offered once, where it starts.
    QWidget* start = focusWidget() != nullptr ? focusWidget() : this;
    if (watched != start) return false;
    const int virtualKey = VirtualKeyOf(e->key());
    if (virtualKey == 0 || !m_events.RawKey(virtualKey)) return false;
    e->accept();
    return true;
}

bool QtDialog::FileDragEvent(QEvent* e) {
    auto* drop = static_cast<QDropEvent*>(e);  // enter and move events are drop events too
    std::vector<std::string> paths = LocalFiles(drop->mimeData());
    if (paths.empty()) return false;  // text and the like are the controls' own business
    if (!m_acceptFileDrops) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (e->type() == QEvent::Drop) {
        const MessageKeys keys(drop->modifiers());  // Shift as it was at the drop
        m_events.RawDrop(std::move(paths));
    }
    return true;
}

bool QtDialog::eventFilter(QObject* watched, QEvent* e) {
    if (watched == windowHandle()) {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) TakeOffFrame();
        return e->type() == QEvent::Expose && Exposed(e);
    }
    switch (e->type()) {
        case QEvent::KeyPress:
            return OfferKey(watched, static_cast<QKeyEvent*>(e));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return FileDragEvent(e);
        case QEvent::Resize:
            if (watched == m_client) ReportSize();
            return false;
        default:
            return false;
    }
}

}  // namespace kowabi::qt
