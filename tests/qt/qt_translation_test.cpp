// Qt's own translations and the Qt backend's message boxes: Qt's own windows speak the
// locale's language, while a box's buttons, caption and text are the program's, exactly as
// given, in every locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <string>

#include "platform/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_translations.h"
#include "platform/win_types.h"

namespace kowabi::qt {
namespace {

// UTF-8, so that a failure prints readable text.
struct Shown {
    std::string yes, no, cancel, caption, text;
};

// Reads the box once it shows, then answers Cancel.
void ReadAndCancel(Shown& shown) {
    QTimer::singleShot(0, [&shown] {
        QMessageBox* box = nullptr;
        if (!QTest::qWaitFor([&] {
                return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            })) {
            ADD_FAILURE() << "no message box showed";
            return;
        }
        const auto utf8 = [](const QString& s) { return s.toStdString(); };
        shown = {utf8(box->button(QMessageBox::Yes)->text()),
                 utf8(box->button(QMessageBox::No)->text()),
                 utf8(box->button(QMessageBox::Cancel)->text()), utf8(box->windowTitle()),
                 utf8(box->text())};
        box->button(QMessageBox::Cancel)->click();
    });
}

class QtTranslationTest : public testing::Test {
  protected:
    void SetUp() override { SetBackend(&m_backend); }
    void TearDown() override {
        SetBackend(nullptr);
        InstallQtTranslations(QLocale::c());  // back to Qt's English for the tests after us
    }

    QtBackend m_backend;
};

struct Case {
    const char* locale;
    bool hasCatalogue;
    const char* qtCancel;  // the Cancel of Qt's own dialogs, such as the file chooser
};

TEST_F(QtTranslationTest, QtSpeaksTheLocaleAndTheBoxesThePrograms) {
    // Japanese runs first and English after it, so a catalogue left installed would show.
    const Case cases[] = {
        {"ja_JP", true, "キャンセル"}, {"en_US", true, "Cancel"}, {"ja_JP", true, "キャンセル"},
        {"de_DE", true, "Abbrechen"},  {"C", false, "Cancel"},  // no catalogue: Qt's own English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(InstallQtTranslations(QLocale(QString::fromLatin1(c.locale))), c.hasCatalogue);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(),
                  c.qtCancel);
        Shown shown;
        ReadAndCancel(shown);
        // The load question, as the program asks it: a Japanese text under the program's name.
        EXPECT_EQ(
            CurrentBackend().MessageBox(nullptr, "デコードしますか?", "kowabi", MB_YESNOCANCEL),
            IDCANCEL);
        // The mnemonic in brackets after the word, as Japanese desktops show it.
        EXPECT_EQ(shown.yes, "はい(&Y)");
        EXPECT_EQ(shown.no, "いいえ(&N)");
        EXPECT_EQ(shown.cancel, "キャンセル");
        EXPECT_EQ(shown.caption, "kowabi");
        EXPECT_EQ(shown.text, "デコードしますか?");
    }
}

}  // namespace
}  // namespace kowabi::qt
