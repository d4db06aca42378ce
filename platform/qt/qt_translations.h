// Qt's own translations: the texts Qt draws itself (standard buttons such as Yes, No and
// Cancel, the file dialog) in the user's language. The program's own texts never pass
// through them.
#pragma once

#include <QLocale>

namespace kowabi::qt {

// Installs Qt's translation catalogue for `locale` on the application, replacing one that an
// earlier call installed. Returns false when Qt has none for it (then Qt's English stays).
bool InstallQtTranslations(const QLocale& locale);

}  // namespace kowabi::qt
