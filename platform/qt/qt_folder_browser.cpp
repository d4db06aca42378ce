#include "platform/qt/qt_folder_browser.h"

#include <QFileDialog>
#include <QFileInfo>

#include "platform/qt/qt_text.h"

namespace kowabi::qt {

std::optional<std::string> RunFolderBrowser(std::string_view title, std::string_view startFolder) {
    QFileDialog dialog(nullptr, FromUtf8(title));
    // A folder that is gone leaves the chooser where it would open by itself.
    const QString start = QFile::decodeName(QByteArray(startFolder.data(), startFolder.size()));
    if (!start.isEmpty() && QFileInfo(start).isDir()) dialog.setDirectory(start);
    dialog.setObjectName(QLatin1String(kFolderBrowserName));
    // Qt's own chooser, as for files: the same on every desktop and driven by keys in tests.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // No owner, yet the program's other windows wait for it, as for the shell's browser.
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList folders = dialog.selectedFiles();
    if (folders.isEmpty()) return std::string();
    return QFile::encodeName(folders.first()).toStdString();
}

}  // namespace kowabi::qt
