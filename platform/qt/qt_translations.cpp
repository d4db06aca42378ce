#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace kowabi::qt {

bool InstallQtTranslations(const QLocale& locale) {
    // The application owns the catalogue, so it lives exactly as long as Qt may ask it.
    static QPointer<QTranslator> installed;
    delete installed.data();  // removes itself from the application as it goes

    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace kowabi::qt
