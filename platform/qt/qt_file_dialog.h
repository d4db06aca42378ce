// The open and save dialogs: Qt's own file dialog, drawn by Qt on every desktop alike.
#pragma once

#include <QFileDialog>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace kowabi::qt {

// A file dialog that keeps the request's rules: an open dialog that wants an existing file
// refuses a missing one; a save dialog takes a new name, and with OFN_PATHMUSTEXIST wants its
// folder to exist. A refused name leaves the dialog open with a warning, as Qt's own does.
class QtFileDialog : public QFileDialog {
    Q_OBJECT

  public:
    QtFileDialog(QWidget* owner, const FileDialogRequest& request);

    void accept() override;

  private:
    bool m_pathMustExist;
};

// Runs the dialog modal on `owner` (may be null): the chosen path in the system's encoding,
// or nothing when cancelled.
std::optional<std::string> RunFileDialog(QWidget* owner, const FileDialogRequest& request);

}  // namespace kowabi::qt
