// kowabi-minimal-qt [--size=WxH] TITLE [FILE]: the toolkit's floor for start-up benchmarks.
//
// One top-level window titled TITLE, of the main window's size, filled by one plain-text edit
// in the main window's font (the same Japanese substitute), holding FILE's text if one is
// given. Nothing else: no menu, no settings, no translations.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPlainTextEdit>
#include <QSize>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

// Without --size: our template's size at 96 dpi with the IPA fonts (190 x 129 dialog units
// and the menu bar), its smallest; the start-up benchmark gives the size ours opens at.
constexpr QSize kDefaultSize(333, 229);

QSize ParseSize(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false;
    bool okH = false;
    if (parts.size() != 2) return {};
    const QSize size(parts[0].toInt(&okW), parts[1].toInt(&okH));
    return okW && okH && !size.isEmpty() ? size : QSize();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    QSize size = kDefaultSize;
    if (!args.isEmpty() && args[0].startsWith(QStringLiteral("--size="))) {
        size = ParseSize(args.takeFirst().mid(7));
    }
    if (args.isEmpty() || args.size() > 2 || size.isEmpty()) {
        std::fprintf(stderr, "usage: kowabi-minimal-qt [--size=WxH] TITLE [FILE]\n");
        return 2;
    }

    // The family the main window asks for, and the substitute it gets here.
    const QString asked = QStringLiteral("ＭＳ Ｐゴシック");
    QFont::insertSubstitution(asked, QStringLiteral("IPAPGothic"));

    QWidget window;
    window.setWindowTitle(args[0]);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QPlainTextEdit(&window);
    edit->setFont(QFont(asked, 9));
    layout->addWidget(edit);
    if (args.size() == 2) {
        QFile file(args[1]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "kowabi-minimal-qt: cannot open %s\n", qPrintable(args[1]));
            return 1;
        }
        edit->setPlainText(QString::fromLocal8Bit(file.readAll()));
    }
    window.resize(size);
    window.show();
    return app.exec();
}
