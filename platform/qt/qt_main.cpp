// The program's entry point: Qt first, then the class library's start-up.
#include <QApplication>
#include <QLocale>
#include <vector>

#include "platform/backend.h"
#include "platform/qt/font_config_preload.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_options.h"
#include "platform/qt/qt_translations.h"
#include "platform/win_app.h"

int main(int argc, char** argv) {
    // A request for the usage or the version, or an option nobody knows, needs no display.
    std::vector<char*> own = kowabi::qt::WithoutQtOptions(argc, argv);
    if (const int code = AfxWinAnswerWithoutWindows(static_cast<int>(own.size()) - 1, own.data());
        code >= 0)
        return code;
    kowabi::qt::FontConfigPreload fonts;  // while Qt connects to the display
    // QApplication takes its own options (-platform and the like) out of argv, so the
    // program never sees them as a file to open.
    QApplication app(argc, argv);
    fonts.Wait();
    // The program's windows run their own modal loops; closing one never ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // Standard buttons (Yes, No, Cancel) speak the user's language.
    kowabi::qt::InstallQtTranslations(QLocale::system());
    kowabi::qt::QtBackend backend;
    kowabi::SetBackend(&backend);
    const int result = AfxWinMain(argc, argv);
    kowabi::SetBackend(nullptr);
    return result;
}
