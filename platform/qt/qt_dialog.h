// The Qt window behind a peer: turns Qt's events into the raw events of the seam.
#pragma once

#include <QDialog>
#include <QMenuBar>
#include <QPainter>

#include "platform/backend.h"

namespace kowabi::qt {

class QtDialog : public QDialog {
    Q_OBJECT

  public:
    QtDialog(WindowEvents& events, QWidget* parent, Qt::WindowFlags flags);

    WindowEvents& Events() const { return m_events; }
    // The client area: everything below the menu bar. Controls are its children.
    QWidget* Client() const { return m_client; }
    void SetMenuBar(QMenuBar* bar);
    void SetClientSize(int width, int height);
    // The outer size, frame included, to have once the window shows with its frame.
    void KeepOuterSize(QSize outer) { m_outerSize = outer; }

    // Keys pressed in `child` are offered to the events first, and files dropped on it
    // are the window's.
    void Watch(QWidget* child);
    void SetAcceptFileDrops(bool accept);

    // Closes the window for good: exec() returns `result`.
    void EndModal(int result);

    // The painter of the paint under way, or null outside RawPaint.
    QPainter* Painter() const { return m_painter; }

    // A request to close, from anywhere, goes to the events; only EndModal closes.
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    int MenuBarHeight(int width) const;
    void LayOut();
    bool OfferKey(QObject* watched, QKeyEvent* e);
    bool FileDragEvent(QEvent* e);
    bool Exposed(QEvent* e);
    void ReportSize();
    void TakeOffFrame();

    struct SizeReport {
        unsigned kind;
        int width;
        int height;
        bool operator==(const SizeReport&) const = default;
    };

    WindowEvents& m_events;
    QWidget* m_client;
    QMenuBar* m_menuBar = nullptr;
    QPainter* m_painter = nullptr;
    bool m_acceptFileDrops = false;
    bool m_ending = false;
    bool m_watchingWindow = false;
    int m_paints = 0;
    SizeReport m_lastSize{~0u, -1, -1};
    QSize m_outerSize;  // invalid: none waiting
};

}  // namespace kowabi::qt
