#include "platform/qt/qt_file_dialog.h"

#include <QFileInfo>
#include <QMessageBox>

#include "platform/file_dialog.h"
#include "platform/qt/qt_text.h"

namespace kowabi::qt {

namespace {
// "*.*" means every file to the callers, also those without a dot.
QString QtPatterns(const std::string& patterns) {
    QStringList out;
    for (const QString& p : FromUtf8(patterns).split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = p.trimmed();
        out << (trimmed == u"*.*" ? QStringLiteral("*") : trimmed);
    }
    return out.join(u' ');
}

QStringList NameFilters(const FileDialogRequest& request) {
    QStringList filters;
    for (const FileFilter& f : request.filters)
        filters << FromUtf8(f.description) + QStringLiteral(" (") + QtPatterns(f.patterns) + u')';
    return filters;
}
}  // namespace

QtFileDialog::QtFileDialog(QWidget* owner, const FileDialogRequest& request)
    : QFileDialog(owner), m_pathMustExist((request.flags & OFN_PATHMUSTEXIST) != 0) {
    // Qt's own dialog rather than the desktop's: the same on every desktop, and driven by
    // key presses in tests like any other window of the program.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Only an open dialog demands an existing file; a save dialog that did could never make
    // a new one.
    const bool mustExist = request.open && (request.flags & OFN_FILEMUSTEXIST) != 0;
    setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(request.flags & OFN_OVERWRITEPROMPT)) setOption(QFileDialog::DontConfirmOverwrite);
    // The filters' names already show their patterns.
    setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = NameFilters(request);
    if (!filters.isEmpty()) setNameFilters(filters);
    if (!request.defaultExtension.empty()) setDefaultSuffix(FromUtf8(request.defaultExtension));
    if (!request.initialFolder.empty())
        setDirectory(QFile::decodeName(request.initialFolder.c_str()));
    if (!request.initialName.empty()) selectFile(QFile::decodeName(request.initialName.c_str()));
}

void QtFileDialog::accept() {
    const QStringList files = selectedFiles();
    if (m_pathMustExist && !files.isEmpty()) {
        const QFileInfo info(files.first());
        if (!info.exists() && !QFileInfo(info.absolutePath()).isDir()) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nPath not found.\nPlease verify the correct path was "
                                    "given.")
                                     .arg(info.absolutePath()));
            return;
        }
    }
    QFileDialog::accept();
}

std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& request) {
    QtFileDialog dialog(owner, request);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    // File names go to the system as they are, in its own encoding.
    return QFile::encodeName(files.first()).toStdString();
}

}  // namespace kowabi::qt
