// Message boxes with the original platform's buttons and answers.
#pragma once

#include <QWidget>
#include <string_view>

namespace kowabi::qt {

// Shows a modal box on `owner` (null: a top-level box) and returns IDOK, IDCANCEL, IDYES or
// IDNO as the buttons of `style` allow.
int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption, unsigned style);

}  // namespace kowabi::qt
