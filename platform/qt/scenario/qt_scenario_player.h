// Plays a scenario (platform/scenario.h) on the Qt backend's real windows, from inside Qt's
// own event loops, as a person would: key presses go to the focused widget, menu items are
// triggered only when enabled and visible, buttons are clicked, the close box sends the
// window's close event, message boxes are answered by pressing one of their buttons and file
// dialogs by typing the name. What the real windows cannot do is a script error.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <set>
#include <string>

#include "platform/scenario.h"

class QFileDialog;
class QLineEdit;
class QMessageBox;

namespace kowabi::qt {

class QtDialog;

class ScenarioPlayer : public QObject {
  public:
    // Steps are taken from `scenario` whenever one of the program's modal loops runs, from
    // the moment the player exists until it is destroyed.
    explicit ScenarioPlayer(Scenario& scenario);

  private:
    void Schedule(int delayMs);
    void Tick();
    bool Settled();
    bool Ready(QWidget& window);
    void OnProgramWindow(QtDialog& window);
    void OnBox(QMessageBox& box);
    void OnFileDialog(QFileDialog& dialog);
    void OnFolderBrowser(QFileDialog& dialog);
    void OnRefusal(QMessageBox& box);
    void GiveUp(QFileDialog& dialog);
    void TypeName(QFileDialog& dialog, QLineEdit& edit, const ScenarioStep& step);
    void Perform(QtDialog& window, const ScenarioStep& step);
    void Press(QWidget& window, int command);
    void SendKey(QtDialog& window, int virtualKey);
    void TypeText(QtDialog& window, const ScenarioStep& step);
    void Drop(QtDialog& window, const ScenarioStep& step);
    void Hold(QtDialog& window, bool shift);
    // Clicks `button`, or presses Escape on the window.
    void Answer(QWidget& widget, QWidget* button, bool escape = false);

    Scenario& m_scenario;
    bool m_shift = false;
    QPointer<QWidget> m_busyOn;          // a step is under way on it
    QPointer<QWidget> m_closing;         // answered or ended: wait until its loop is over
    std::set<const QWidget*> m_ready;    // windows shown, exposed and active once
    QPointer<QFileDialog> m_fileDialog;  // the dialog last answered with a name ...
    int m_fileAnswer = -1;               // ... ScenarioStep::Choose or Refused
    std::string m_fileName;
    bool m_fileOpen = false;  // it was an open dialog, not a save one
    int m_waits = 0;
    int m_closingWaits = 0;
};

}  // namespace kowabi::qt
