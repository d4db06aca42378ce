// Works a dialog on real Qt widgets while its DoModal runs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "platform/qt/qt_dialog.h"

namespace kowabi::qt {

// Runs `body` once the dialog `dialog` shows is up and active; returns DoModal's result.
// The body must end the dialog; if it does not, the dialog is closed as a failure.
inline INT_PTR RunModal(CDialog& dialog, const std::function<void(QtDialog&)>& body) {
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QtDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr || !QTest::qWaitForWindowActive(shown)) {
            ADD_FAILURE() << "no dialog came up";
            return;
        }
        body(*shown);
        QApplication::processEvents();
        if (QApplication::activeModalWidget() == shown) {
            ADD_FAILURE() << "the dialog is still open";
            shown->EndModal(-1);
        }
    });
    return dialog.DoModal();
}

}  // namespace kowabi::qt
