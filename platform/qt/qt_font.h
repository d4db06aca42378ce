// The fonts dialog templates name, mapped to fonts installed here.
#pragma once

#include <QFont>

#include "platform/resources.h"

namespace kowabi::qt {

// Makes the Japanese fonts the templates ask for resolve to the IPA fonts, so Japanese text
// never shows as boxes. Call once the application object exists.
void InstallFontSubstitutes();

QFont DialogFont(const DialogTemplate& dialog);

}  // namespace kowabi::qt
