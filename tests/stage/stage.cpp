/*
 * Makes the two stages that tests run the program's windows on. Each puts a recorder in front of
 * its backend and installs the recorder as the program's backend for as long as the stage lives,
 * while a player is bound to the stage's script. What the user would see or paste is read past the
 * recorder: from the headless backend's state, or from the live Qt widgets and clipboard.
 */
#include "tests/stage/stage.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "platform/backend.h"
#include "platform/codec/edit_units.h"
#include "platform/qt/document_edit.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_control.h"
#include "platform/qt/scenario/qt_scenario_player.h"
#include "tests/stage/headless_stage.h"

namespace kowabi::testing {

const char* BackendName(BackendKind kind) {
    return kind == BackendKind::Qt ? "Qt" : "Headless";
}

namespace {
class HeadlessStage : public Stage {
  public:
    BackendKind Kind() const override { return BackendKind::Headless; }
    Scenario& Script() override { return m_parts.script; }
    const recording::RecordingBackend& Seen() const override { return m_parts.seen; }
    std::optional<std::u16string> ShownText(int templateId, int controlId) const override {
        const headless::WindowState* window = m_parts.backend.Window(templateId);
        if (window == nullptr || !window->controls.count(controlId)) return std::nullopt;
        const headless::ControlState& edit = window->controls.at(controlId);
        // A control that has no document counts as not there, the same answer as for a window that
        // is not open.
        if (!edit.document) return std::nullopt;
        return codec::CleanText(edit.document->Codec(), edit.document->Text());
    }

    void PutOnClipboard(const std::string& bytes, int codePage) override {
        m_parts.backend.SetClipboardText(bytes, codePage, {}, false);
        // The line above goes straight to the inner backend, so the recorder has to be told of the
        // new contents separately.
        m_parts.seen.ClipboardSetElsewhere(bytes, codePage);
    }
    void PutTextOnClipboard(const std::u16string& text) override {
        m_parts.backend.EditClipboardState() = {text, "", 0};
    }
    std::u16string ClipboardText() const override {
        return m_parts.backend.EditClipboardState().text;
    }
    bool HoldClipboardElsewhere(bool held) override {
        m_parts.backend.HoldClipboardElsewhere(held);
        return true;
    }

  private:
    // Installs the recorder in its constructor and removes it in its destructor, so this class
    // needs neither of its own.
    HeadlessStageParts m_parts;
};

class QtStage : public Stage {
  public:
    // The members are complete before this body runs, and the destructor's body runs before they
    // go, so the installed recorder is a living object throughout.
    QtStage() { SetBackend(&m_seen); }
    ~QtStage() override { SetBackend(nullptr); }
    BackendKind Kind() const override { return BackendKind::Qt; }
    Scenario& Script() override { return m_script; }
    const recording::RecordingBackend& Seen() const override { return m_seen; }

    void PutOnClipboard(const std::string& bytes, int codePage) override {
        qt::SetClipboardText(bytes, codePage, {}, false);
        m_seen.ClipboardSetElsewhere(bytes, codePage);
    }
    void PutTextOnClipboard(const std::u16string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
    }
    std::u16string ClipboardText() const override {
        return QGuiApplication::clipboard()->text().toStdU16String();
    }
    std::optional<std::u16string> ShownText(int templateId, int controlId) const override {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // A widget without the property gives 0 here, so it is passed over for any other
            // template id.
            if (!top->isVisible() || top->property("kowabiTemplateId").toInt() != templateId)
                continue;
            for (auto* edit : top->findChildren<qt::DocumentEdit*>()) {
                if (qt::ControlIdOf(*edit) == controlId) return edit->ShownText();
            }
        }
        return std::nullopt;
    }
    // X11 and Wayland have no opening of the clipboard: nothing can hold it.
    bool HoldClipboardElsewhere(bool) override { return false; }

  private:
    // The order matters: the recorder refers to the backend and the player to the script, so each
    // must be declared after what it uses.
    qt::QtBackend m_backend;
    recording::RecordingBackend m_seen{m_backend};
    Scenario m_script;
    qt::ScenarioPlayer m_player{m_script};
};
}  // namespace

// Keep one stage at a time: the end of either kind calls SetBackend(nullptr), whichever stage was
// installed last.
std::unique_ptr<Stage> MakeStage(BackendKind kind) {
    if (kind == BackendKind::Qt) return std::make_unique<QtStage>();
    return std::make_unique<HeadlessStage>();
}

}  // namespace kowabi::testing
