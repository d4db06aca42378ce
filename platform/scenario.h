// A scenario: what the user does, in order, and which message boxes and file dialogs it
// expects, with the answer to each. One description for every backend: the headless backend
// performs it on its in-memory windows, the Qt scenario player on real windows in Qt's own
// event loop. Whatever a real window cannot do (a grayed menu item, an answer a box does not
// offer, a key with nothing focused) is a script error on both, recorded in Failures().
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kowabi {

struct ScenarioStep {
    enum Kind {
        Command,  // a menu item chosen, or a button clicked
        Key,      // a virtual key pressed in the focused control
        Type,     // bytes typed into the focused control
        Close,    // the window's close box
        Resize,
        Minimize,
        Restore,
        Paint,
        Drop,   // files dropped onto the window
        Shift,  // Shift held or released
        Focus,  // the focus moved: 0 the window, -1 nothing of the program
        Run,    // a check, run at this point
        Box,    // a message box expected, and its answer
        File,   // a file dialog expected, and its answer
        Folder  // a folder browser expected, and its answer (Choose or Cancel)
    };
    // How a file dialog is answered.
    enum FileAnswer { Choose, Refused, Cancel };

    explicit ScenarioStep(Kind k, int v = 0, int w = 0, int h = 0)
        : kind(k), value(v), width(w), height(h) {}
    Kind kind;
    int value = 0;  // command, key, answer, focus, ...
    int width = 0;
    int height = 0;
    std::string text;
    std::vector<std::string> paths;
    std::function<void()> fn;
    std::optional<std::string> caption;
    std::optional<unsigned> style;
    std::optional<bool> openKind;        // File: the dialog expected to be an open (or save) one
    std::optional<std::string> opensIn;  // Folder: the folder the browser is expected to show
};

// An answer to ExpectBox: the Escape key pressed on the box, not a button.
inline constexpr int kPressEscape = -1;
// What Escape gives on a box of `style`: its Cancel, the OK of a box that has only OK; 0 on
// a Yes/No box, which must be answered.
int EscapeAnswer(unsigned style);
// Whether a message box of `style` has a button that gives `answer` (or takes Escape).
bool BoxOffers(unsigned style, int answer);
// What a box gives when a script error leaves it unanswered: its Cancel, else No or OK, as a
// person closing it would get.
int FallbackAnswer(unsigned style);

// Whether a script can press this key: Enter, Escape, Backspace, Delete, Left, Right, Home,
// End, a digit or a letter. Any other is a script error on every backend.
bool Pressable(int virtualKey);

// The name of a step, for failure messages.
std::string Describe(const ScenarioStep& step);
// The failure of a Box, File or Folder step whose window had not come when it was played.
std::string NeverShown(const ScenarioStep& step);

class Scenario;
// A message box of this text, caption and style came: takes the script's Box step for it and
// gives the answer to press (kPressEscape: the Escape key). A box nobody expected, or one
// other than expected, is a script error; an answer the box does not offer is one too, and
// the box gets FallbackAnswer. Both players answer boxes through this.
int AnswerBox(Scenario& script, const std::string& text, const std::string& caption,
              unsigned style);

// A file dialog, an open one or a save one, came: takes the script's File step for it. A
// dialog nobody expected is a script error and gets no step (it is to be cancelled); one of
// the other kind is a script error too, and its step is played all the same.
std::optional<ScenarioStep> TakeFileStep(Scenario& script, bool open);
// A folder browser of this title, opened in `openedIn`, came: takes the script's Folder step
// for it. A browser nobody expected gets no step; another title or folder than the step
// expected is a script error, and the step is played all the same.
std::optional<ScenarioStep> TakeFolderStep(Scenario& script, const std::string& title,
                                           const std::string& openedIn);
// The failures of a file dialog that took the name its step had it refuse, or refused the
// one it was to take, and of a folder browser that would not take its step's folder.
std::string FileDialogTook(bool open, const std::string& name);
std::string FileDialogRefused(bool open, const std::string& name);
std::string NoSuchFolder(const std::string& folder);

class Scenario {
  public:
    using Step = ScenarioStep;

    Scenario& Command(int id);
    Scenario& Key(int virtualKey);
    Scenario& Type(std::string bytes);  // into the focused control
    Scenario& CloseBox();
    Scenario& Resize(int clientWidth, int clientHeight, bool maximized = false);
    Scenario& Minimize();
    Scenario& Restore();
    Scenario& Paint();
    Scenario& Drop(std::vector<std::string> paths);
    Scenario& HoldShift(bool held);
    Scenario& FocusControl(int id);  // 0: the window; -1: nothing of the program
    Scenario& Then(std::function<void()> check);
    // The next message box: text (empty: any), the answer (one of its buttons), and
    // optionally its caption and style.
    Scenario& ExpectBox(std::string text, int answer = 1,
                        std::optional<std::string> caption = std::nullopt,
                        std::optional<unsigned> style = std::nullopt);
    // The next file dialog takes `name` (a full path, or one relative to the working folder)
    // as typed into it, and returns it. `open`: expected to be an open (true) or save dialog.
    Scenario& ChooseFile(std::string name, std::optional<bool> open = std::nullopt);
    // The next file dialog refuses `name` as typed and stays open for the next file step.
    Scenario& FileRefused(std::string name, std::optional<bool> open = std::nullopt);
    // The next file dialog is cancelled.
    Scenario& CancelFile(std::optional<bool> open = std::nullopt);
    // The next folder browser chooses `folder`, an existing folder (a full path, or one
    // relative to the working folder); `title`: the caption it is expected to have; `opensIn`:
    // the folder it is expected to show when it opens.
    Scenario& ChooseFolder(std::string folder, std::optional<std::string> title = std::nullopt,
                           std::optional<std::string> opensIn = std::nullopt);
    // The next folder browser is cancelled.
    Scenario& CancelFolder(std::optional<std::string> title = std::nullopt,
                           std::optional<std::string> opensIn = std::nullopt);

    // For the players.
    bool ScriptDone() const { return m_steps.empty(); }
    const Step* NextStep() const { return m_steps.empty() ? nullptr : &m_steps.front(); }
    std::optional<Step> TakeStep();
    void Fail(std::string what);
    const std::vector<std::string>& Failures() const { return m_failures; }

  private:
    Scenario& Add(Step step);

    std::deque<Step> m_steps;
    std::vector<std::string> m_failures;
};

}  // namespace kowabi
