// A drag source for the drop test, as a file manager would be one: its window, titled
// "drag source", drags its arguments (local paths, or URLs when they name a scheme) from a
// mouse press in it, and the program ends shortly after the drop.
// Usage: drag_source PATH_OR_URL...
#include <QApplication>
#include <QDrag>
#include <QList>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <utility>

namespace {

class DragSource : public QWidget {
  public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls)) {}

  protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
        // The drop's target fetches the data from us after the drop: stay a moment for it.
        QTimer::singleShot(1500, qApp, &QApplication::quit);
    }

  private:
    QList<QUrl> m_urls;
};

QUrl UrlOf(const QString& argument) {
    const QUrl url(argument);
    return url.scheme().size() > 1 ? url : QUrl::fromLocalFile(argument);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i) urls << UrlOf(QString::fromLocal8Bit(argv[i]));
    DragSource source(urls);
    source.setWindowTitle("drag source");
    source.resize(160, 120);
    source.move(700, 500);  // clear of the program's window at the top left
    source.show();
    return app.exec();
}
