/*
 * Holds a test script as a queue of steps and checks the windows a program shows against it. The
 * builder methods append to the back of the queue, while TakeStep removes from the front, so the
 * order of the calls is the order of play. AnswerBox, TakeFileStep and TakeFolderStep are called
 * when a window comes: they take the front step if its kind fits and compare its details with what
 * was shown. A mismatch is added to the script's list of failures and play goes on, so one run can
 * collect several.
 */
#include "platform/scenario.h"

#include "platform/win_types.h"

namespace kowabi {

int EscapeAnswer(unsigned style) {
    // The mask drops the icon and default-button bits, so MB_YESNO | MB_ICONQUESTION (0x24) is
    // handled as MB_YESNO (0x04).
    switch (style & MB_TYPEMASK) {
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return 0;
        default:
            return IDCANCEL;
    }
}

bool BoxOffers(unsigned style, int answer) {
    // kPressEscape is no button id, so it is settled before the buttons are looked at. On a Yes/No
    // box EscapeAnswer gives 0, so Escape counts as not offered there.
    if (answer == kPressEscape) return EscapeAnswer(style) != 0;
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return answer == IDOK || answer == IDCANCEL;
        case MB_YESNOCANCEL:
            return answer == IDYES || answer == IDNO || answer == IDCANCEL;
        case MB_YESNO:
            return answer == IDYES || answer == IDNO;
        default:
            return answer == IDOK;
    }
}

// Differs from EscapeAnswer only for MB_YESNO, where it gives IDNO instead of 0, because the
// caller needs a real answer to hand back.
int FallbackAnswer(unsigned style) {
    switch (style & MB_TYPEMASK) {
        case MB_OK:
            return IDOK;
        case MB_YESNO:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

bool Pressable(int virtualKey) {
    switch (virtualKey) {
        case VK_RETURN:
        case VK_ESCAPE:
        case VK_BACK:
        case VK_DELETE:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
            return true;
        default:
            // The virtual-key codes of digits and letters equal their ASCII codes, capitals only:
            // 'A' (65) passes, but 'a' (97) is the code of a numpad key and does not.
            return (virtualKey >= '0' && virtualKey <= '9') ||
                   (virtualKey >= 'A' && virtualKey <= 'Z');
    }
}

namespace {

// The script's next step when it is of `kind`, taken; else `unexpected` is its failure.
std::optional<ScenarioStep> TakeStepOf(Scenario& script, ScenarioStep::Kind kind,
                                       const std::string& unexpected) {
    // Looks before taking: a step of another kind stays at the front, so an unexpected window does
    // not use up the step meant for a later one. The pointer leads into the queue and must not be
    // used after TakeStep.
    const ScenarioStep* next = script.NextStep();
    if (next == nullptr || next->kind != kind) {
        script.Fail(unexpected);
        return std::nullopt;
    }
    return script.TakeStep();
}

std::string FileKind(bool open) {
    return open ? "open" : "save";
}

}  // namespace

int AnswerBox(Scenario& script, const std::string& text, const std::string& caption,
              unsigned style) {
    const std::optional<ScenarioStep> step = TakeStepOf(
        script, ScenarioStep::Box, "an unexpected message box was shown: \"" + text + "\"");
    // TakeStepOf has already recorded the failure, so only an answer is still needed to let the
    // program go on.
    if (!step) return FallbackAnswer(style);
    const ScenarioStep& expected = *step;
    // Text, caption and style are checked independently: a box that differs in all three adds
    // three failures and still gets the scripted answer if it offers it.
    if (!expected.text.empty() && expected.text != text)
        script.Fail("message box \"" + text + "\" shown where \"" + expected.text +
                    "\" was expected");
    if (expected.caption && *expected.caption != caption)
        script.Fail("message box \"" + text + "\" has the caption \"" + caption + "\", not \"" +
                    *expected.caption + "\"");
    // Compares the whole style, icon and default-button bits included, whereas BoxOffers below
    // looks at the button type alone.
    if (expected.style && *expected.style != style)
        script.Fail("message box \"" + text + "\" has the style " + std::to_string(style) +
                    ", not " + std::to_string(*expected.style));
    // ExpectBox answers 1 (IDOK) by default. On a Yes/No box that adds a failure here and the box
    // gets IDNO.
    if (!BoxOffers(style, expected.value)) {
        script.Fail("message box \"" + text + "\" offers no answer " +
                    std::to_string(expected.value));
        return FallbackAnswer(style);
    }
    return expected.value;
}

std::optional<ScenarioStep> TakeFileStep(Scenario& script, bool open) {
    const std::string kind = FileKind(open);
    std::optional<ScenarioStep> step =
        TakeStepOf(script, ScenarioStep::File, "an unexpected " + kind + " file dialog was shown");
    // The first test of openKind asks whether an expectation was set, not whether it is true:
    // false is a real expectation, that of a save dialog, and an unset one accepts either kind.
    if (step && step->openKind && *step->openKind != open)
        script.Fail("a " + kind + " file dialog was shown where " +
                    (*step->openKind ? "an open" : "a save") + " one was expected");
    return step;
}

std::optional<ScenarioStep> TakeFolderStep(Scenario& script, const std::string& title,
                                           const std::string& openedIn) {
    std::optional<ScenarioStep> step = TakeStepOf(
        script, ScenarioStep::Folder, "an unexpected folder browser \"" + title + "\" was shown");
    if (!step) return step;
    if (step->caption && *step->caption != title)
        script.Fail("the folder browser \"" + title + "\" was shown where \"" + *step->caption +
                    "\" was expected");
    // The folders are compared as plain strings, so "/tmp" and "/tmp/" count as different. An
    // unset title or folder is not checked.
    if (step->opensIn && *step->opensIn != openedIn)
        script.Fail("the folder browser opened in \"" + openedIn + "\" where \"" + *step->opensIn +
                    "\" was expected");
    return step;
}

std::string FileDialogTook(bool open, const std::string& name) {
    return "the " + FileKind(open) + " file dialog took \"" + name + "\"";
}

std::string FileDialogRefused(bool open, const std::string& name) {
    return "the " + FileKind(open) + " file dialog refused \"" + name + "\"";
}

std::string NoSuchFolder(const std::string& folder) {
    return "the folder browser cannot choose \"" + folder + "\": no such folder";
}

std::string Describe(const ScenarioStep& step) {
    using S = ScenarioStep;
    const std::string v = std::to_string(step.value);
    switch (step.kind) {
        case S::Command:
            return "command " + v;
        case S::Key:
            return "key " + v;
        case S::Type:
            return "typing \"" + step.text + "\"";
        case S::Close:
            return "the close box";
        case S::Resize:
            return "a resize to " + std::to_string(step.width) + "x" + std::to_string(step.height);
        case S::Minimize:
            return "minimising";
        case S::Restore:
            return "restoring";
        case S::Paint:
            return "a paint";
        case S::Drop:
            return "a drop of " + std::to_string(step.paths.size()) + " files";
        case S::Shift:
            return step.value ? "holding Shift" : "releasing Shift";
        case S::Focus:
            return "focusing " + v;
        case S::Run:
            return "a check";
        case S::Box:
            return "the message box \"" + step.text + "\"";
        case S::Folder:
            return step.value == S::Cancel ? std::string("a folder browser to cancel")
                                           : "a folder browser for \"" + step.text + "\"";
        case S::File:
            // Only Cancel is told apart; Choose and Refused steps get the same wording, with the
            // name they carry.
            return step.value == S::Cancel ? std::string("a file dialog to cancel")
                                           : "a file dialog for \"" + step.text + "\"";
    }
    // Every kind returns from the switch, so this serves only a value outside the enum. Leaving
    // out a default lets compilers that check enum switches point out a newly added kind.
    return "a step";
}

std::string NeverShown(const ScenarioStep& step) {
    using S = ScenarioStep;
    switch (step.kind) {
        case S::Box:
            return "an expected message box was never shown: \"" + step.text + "\"";
        case S::File:
            return "an expected file dialog was never shown: " + Describe(step);
        // Folder steps end up here. Call this with Box, File or Folder steps only, since any other
        // kind would be reported as a folder browser too.
        default:
            return "an expected folder browser was never shown: " + Describe(step);
    }
}

// Returns the scenario itself so that builder calls can be chained.
Scenario& Scenario::Add(Step step) {
    m_steps.push_back(std::move(step));
    return *this;
}

Scenario& Scenario::Command(int id) {
    return Add(Step(Step::Command, id));
}
Scenario& Scenario::Key(int virtualKey) {
    return Add(Step(Step::Key, virtualKey));
}
Scenario& Scenario::Type(std::string bytes) {
    // The step's constructor takes only numbers, so text, paths, checks and expectations are
    // filled in afterwards.
    Step s(Step::Type);
    s.text = std::move(bytes);
    return Add(std::move(s));
}
Scenario& Scenario::CloseBox() {
    return Add(Step(Step::Close));
}
Scenario& Scenario::Resize(int clientWidth, int clientHeight, bool maximized) {
    // The maximized flag travels in value as 1 or 0, beside the size in width and height.
    return Add(Step(Step::Resize, maximized ? 1 : 0, clientWidth, clientHeight));
}
Scenario& Scenario::Minimize() {
    return Add(Step(Step::Minimize));
}
Scenario& Scenario::Restore() {
    return Add(Step(Step::Restore));
}
Scenario& Scenario::Paint() {
    return Add(Step(Step::Paint));
}
Scenario& Scenario::Drop(std::vector<std::string> paths) {
    Step s(Step::Drop);
    s.paths = std::move(paths);
    return Add(std::move(s));
}
Scenario& Scenario::HoldShift(bool held) {
    return Add(Step(Step::Shift, held ? 1 : 0));
}
Scenario& Scenario::FocusControl(int id) {
    return Add(Step(Step::Focus, id));
}
Scenario& Scenario::Then(std::function<void()> check) {
    Step s(Step::Run);
    s.fn = std::move(check);
    return Add(std::move(s));
}
Scenario& Scenario::ExpectBox(std::string text, int answer, std::optional<std::string> caption,
                              std::optional<unsigned> style) {
    Step s(Step::Box, answer);
    s.text = std::move(text);
    s.caption = std::move(caption);
    s.style = style;
    return Add(std::move(s));
}

namespace {
// For a File step value holds a FileAnswer (Choose 0, Refused 1, Cancel 2), where a Box step holds
// a button id or kPressEscape.
ScenarioStep FileStep(ScenarioStep::FileAnswer answer, std::string name, std::optional<bool> open) {
    ScenarioStep s(ScenarioStep::File, answer);
    s.text = std::move(name);
    s.openKind = open;
    return s;
}
}  // namespace

Scenario& Scenario::ChooseFile(std::string name, std::optional<bool> open) {
    return Add(FileStep(Step::Choose, std::move(name), open));
}
Scenario& Scenario::FileRefused(std::string name, std::optional<bool> open) {
    return Add(FileStep(Step::Refused, std::move(name), open));
}
Scenario& Scenario::CancelFile(std::optional<bool> open) {
    return Add(FileStep(Step::Cancel, {}, open));
}

Scenario& Scenario::ChooseFolder(std::string folder, std::optional<std::string> title,
                                 std::optional<std::string> opensIn) {
    // Folder steps share the FileAnswer values but use only Choose and Cancel. The expected title
    // goes into caption, the field that holds a box's caption in Box steps.
    Step s(Step::Folder, Step::Choose);
    s.text = std::move(folder);
    s.caption = std::move(title);
    s.opensIn = std::move(opensIn);
    return Add(std::move(s));
}
Scenario& Scenario::CancelFolder(std::optional<std::string> title,
                                 std::optional<std::string> opensIn) {
    Step s(Step::Folder, Step::Cancel);
    s.caption = std::move(title);
    s.opensIn = std::move(opensIn);
    return Add(std::move(s));
}

std::optional<ScenarioStep> Scenario::TakeStep() {
    if (m_steps.empty()) return std::nullopt;
    // The step is moved out before its slot is removed, so the caller owns it and may change the
    // queue while playing it, for example by adding steps from a check.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    return step;
}

// Only records the text; stopping or going on is left to the caller.
void Scenario::Fail(std::string what) {
    m_failures.push_back(std::move(what));
}

}  // namespace kowabi
