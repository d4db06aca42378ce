/*
 * Feeds the steps of a script to whichever window's modal loop is asking, one step for each call
 * of Act. A step is first checked against what the window offers at that moment, then carried out
 * through the window's own actions. Message boxes, file dialogs and folder browsers take their
 * steps from the same script through the Answer methods, so the order of steps must match the
 * order in which the program opens things. Mismatches are recorded in the scenario as failures and
 * do not throw here.
 */
#include "platform/headless/scenario/headless_scenario_player.h"

#include "platform/headless/headless_window.h"
#include "platform/win_types.h"

namespace kowabi::headless {

namespace {
std::string Named(const HeadlessWindow& window) {
    return "dialog " + std::to_string(window.Dialog().id);
}
}  // namespace

ScenarioPlayer::ScenarioPlayer(Scenario& scenario, HeadlessBackend& backend)
    : m_scenario(scenario), m_backend(backend) {
    // The backend keeps a plain pointer to this player until the destructor takes it back, so the
    // backend has to outlive the player.
    m_backend.SetDriver(this);
}

ScenarioPlayer::~ScenarioPlayer() {
    // A modal loop that finds no driver ends its window with IDCANCEL.
    m_backend.SetDriver(nullptr);
}

// The step is taken out of the script before it is performed, because performing it may open
// another window whose loop calls Act again for the following step. A step that cannot be
// performed is used up as well, and true keeps the window open for the next one; only the end of
// the script returns false, which makes RunModal cancel.
bool ScenarioPlayer::Act(HeadlessWindow& window) {
    std::optional<ScenarioStep> step = m_scenario.TakeStep();
    if (!step) {
        m_scenario.Fail("the script ended while " + Named(window) + " was still open");
        return false;
    }
    if (Performable(window, *step)) Perform(window, *step);
    return true;
}

bool ScenarioPlayer::Performable(const HeadlessWindow& window, const ScenarioStep& step) {
    using S = ScenarioStep;
    const std::string dialog = Named(window);
    switch (step.kind) {
        case S::Command: {
            // Only a button of the window that can be seen and pressed, or an item of its
            // menu, sends a command.
            const ControlTemplate* c = window.Template(step.value);
            // The style bits come from the template. A hidden or disabled button does not settle
            // the matter: a menu item with the same command can still send it, so the check goes
            // on to the menu.
            if (c != nullptr && c->kind == ControlKind::Button && (c->style & WS_VISIBLE) &&
                !(c->style & WS_DISABLED))
                return true;
            const auto item = window.State().menu.find(step.value);
            if (item == window.State().menu.end()) {
                m_scenario.Fail("nothing in " + dialog + " sends command " +
                                std::to_string(step.value));
                return false;
            }
            if (item->second.grayed) {
                m_scenario.Fail("command " + std::to_string(step.value) + " is grayed in " +
                                dialog);
                return false;
            }
            return true;
        }
        case S::Key:
        case S::Type:
            // Typing and keys share the focus check; it asks only that the window has the focus,
            // so a step passes even when no control in it does.
            if (!window.HasFocus()) {
                m_scenario.Fail(Describe(step) + " with nothing focused");
                return false;
            }
            if (step.kind == S::Key && !Pressable(step.value)) {
                m_scenario.Fail(Describe(step) + " has no key to press");
                return false;
            }
            return true;
        case S::Paint:
            // The desktop paints no minimised window: its icon is the desktop's to show.
            if (window.State().iconic) {
                m_scenario.Fail(Describe(step) + " of a minimised window: nothing paints it");
                return false;
            }
            return true;
        case S::Focus: {
            // A disabled control takes no focus, whoever asks; one the window lacks none at all.
            const ControlTemplate* c = step.value > 0 ? window.Template(step.value) : nullptr;
            if (step.value > 0 && c == nullptr) {
                m_scenario.Fail(dialog + " has no control " + std::to_string(step.value));
                return false;
            }
            if (c != nullptr && (c->style & WS_DISABLED)) {
                m_scenario.Fail(Describe(step) + ": the control is disabled");
                return false;
            }
            return true;
        }
        default:
            return true;
    }
}

void ScenarioPlayer::Perform(HeadlessWindow& window, const ScenarioStep& step) {
    using S = ScenarioStep;
    switch (step.kind) {
        case S::Command:
            window.Press(step.value);
            break;
        case S::Key:
            window.PressKey(step.value);
            break;
        case S::Type:
            window.TypeText(step.text);
            break;
        case S::Close:
            window.PressCloseBox();
            break;
        case S::Resize:
            window.ResizeTo(step.width, step.height, step.value != 0);
            break;
        case S::Minimize:
            window.Minimize();
            break;
        case S::Restore:
            window.Restore();
            break;
        case S::Paint:
            window.Paint();
            break;
        case S::Drop:
            window.DropFiles(step.paths);
            break;
        case S::Shift:
            // Shift is set on the backend and not on the window, so a later step in another dialog
            // can still find it held.
            m_backend.SetShift(step.value != 0);
            break;
        case S::Focus:
            window.Focus(step.value);
            break;
        case S::Run:
            step.fn();
            break;
        // These steps are answers, taken by the Answer methods while a box or dialog is up. One
        // that arrives here met a window's loop instead, so what it was to answer did not appear.
        case S::Box:
        case S::File:
        case S::Folder:
            m_scenario.Fail(NeverShown(step));
            break;
    }
}

int ScenarioPlayer::AnswerBox(const std::string& text, const std::string& caption, unsigned style) {
    // Qualified because the member of the same name would hide the free function.
    return kowabi::AnswerBox(m_scenario, text, caption, style);
}

std::optional<std::string> ScenarioPlayer::AnswerFileDialog(const FileDialogRequest& request,
                                                            const TypeName& type) {
    // Goes round again only when a Refused step's name is indeed refused; the next file step then
    // answers the same dialog. A Refused name that is accepted counts as a failure, yet its path
    // is returned, since the dialog has closed with it.
    while (true) {
        const std::optional<ScenarioStep> step = TakeFileStep(m_scenario, request.open);
        if (!step || step->value == ScenarioStep::Cancel) return std::nullopt;
        std::optional<std::string> path = type(step->text);
        if (step->value == ScenarioStep::Refused) {
            if (!path) continue;  // the dialog stays open for the next file step
            m_scenario.Fail(FileDialogTook(request.open, step->text));
            return path;
        }
        // A name refused where one was to be taken: given up, as a person would by cancelling.
        if (!path) m_scenario.Fail(FileDialogRefused(request.open, step->text));
        return path;
    }
}

std::optional<std::string> ScenarioPlayer::AnswerFolderBrowser(const std::string& title,
                                                               const std::string& openedIn,
                                                               const TypeName& type) {
    // One step settles the browser, with no second try: a folder that is not accepted is recorded
    // as a failure and comes back empty, just as a cancel does.
    const std::optional<ScenarioStep> step = TakeFolderStep(m_scenario, title, openedIn);
    if (!step || step->value == ScenarioStep::Cancel) return std::nullopt;
    std::optional<std::string> folder = type(step->text);
    if (!folder) m_scenario.Fail(NoSuchFolder(step->text));
    return folder;
}

}  // namespace kowabi::headless
