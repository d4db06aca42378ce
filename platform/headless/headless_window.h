// One in-memory window: its state, and what a person can do to it (the driver's actions).
#pragma once

#include <memory>

#include "platform/headless/headless_backend.h"

namespace kowabi::headless {

class HeadlessWindow : public WindowPeer {
  public:
    HeadlessWindow(HeadlessBackend& backend, const DialogTemplate& dialog, WindowEvents& events,
                   std::shared_ptr<WindowState> state);
    ~HeadlessWindow() override;

    // What a person can do to the window; the driver checks first that it can be done.
    const DialogTemplate& Dialog() const { return m_dialog; }
    const WindowState& State() const { return *m_state; }
    bool HasFocus() const { return m_backend.Focus().window == &m_events; }
    void Press(int command) { m_events.RawCommand(command); }
    void PressKey(int virtualKey);
    void TypeText(const std::string& bytes) { TypeIntoFocus(bytes); }
    void PressCloseBox() { m_events.RawCloseRequest(); }
    void ResizeTo(int clientWidth, int clientHeight, bool maximized);
    void Minimize();
    void Restore();
    void Paint();
    void DropFiles(const std::vector<std::string>& paths);
    // 0: the window itself; -1: nothing of the program.
    void Focus(int id);

    int RunModal() override;
    void EndModal(int result) override;

    void SetText(int id, std::string_view text) override;
    std::string Text(int id) const override;
    ControlText ReadText(int id) const override;
    void SetReadOnly(int id, bool readOnly) override;
    void SetCodePage(int id, int codePage, bool references) override;
    void SetSelection(int id, int start, int end) override;
    void ScrollCaret(int id) override;
    bool IsModified(int id) const override;
    void SetModified(int id, bool modified) override;
    void BlankBytes(int id, const std::vector<ByteRange>& ranges) override;
    void SetReadingAids(int id, const ReadingAids& aids) override;
    ReadingAids GetReadingAids(int id) const override;
    ByteRange Selection(int id) const override;
    void Move(int id, Rect r, bool repaint) override;
    Rect ControlRect(int id) const override;
    void SetFocus(int id) override;
    // The template of control `id`, or null.
    const ControlTemplate* Template(int id) const;
    Rect ClientRect() const override { return m_state->client; }
    bool IsVisible() const override { return m_state->visible; }
    bool IsIconic() const override { return m_state->iconic; }
    void SetIcon(const IconResource* icon, bool big) override;
    void SetMenuItem(int command, int newCommand, std::string_view text, bool checked,
                     bool grayed) override;
    std::optional<MenuItemView> MenuItem(int command) const override;
    void AcceptDrops(bool accept) override { m_state->acceptsDrops = accept; }
    void EraseIconBackground() override;
    void DrawIcon(int x, int y, const IconResource* icon) override;

  private:
    void KeyIntoFocus(int virtualKey);
    void TypeIntoFocus(const std::string& bytes);
    ControlState* FocusedControl();
    // The flag set or cleared, and the window told when it flips.
    void Modify(int id, ControlState& c, bool modified);
    // Typing into a document edit, a step to undo for each piece that changed it.
    void TypeIntoDocument(int id, ControlState& c, const std::string& bytes);
    void Undo(int id, ControlState& c);

    HeadlessBackend& m_backend;
    const DialogTemplate& m_dialog;
    WindowEvents& m_events;
    std::shared_ptr<WindowState> m_state;
    FocusInfo m_focusBefore;  // given back when the modal run ends
    bool m_running = false;
    bool m_ended = false;
    int m_result = 0;
};

}  // namespace kowabi::headless
