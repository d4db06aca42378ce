// One in-memory window: its state lives in the backend, so a test can read it afterwards.
#pragma once

#include <memory>

#include "platform/headless/headless_backend.h"

namespace kowabi::headless {

class HeadlessWindow : public WindowPeer {
  public:
    HeadlessWindow(HeadlessBackend& backend, const DialogTemplate& dialog, WindowEvents& events,
                   std::shared_ptr<WindowState> state);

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
    void Perform(const HeadlessBackend::Step& step);
    // False, with a script failure, for what the real window could not do now.
    bool Performable(const HeadlessBackend::Step& step);
    void KeyIntoFocus(int virtualKey);
    void TypeIntoFocus(const std::string& bytes);
    ControlState* FocusedControl();
    // The flag set or cleared, and the window told when it flips.
    void Modify(int id, ControlState& c, bool modified);
    // Typing into a document edit, a step to undo for each piece that changed it.
    void TypeIntoDocument(int id, ControlState& c, const std::string& bytes);
    void Undo(int id, ControlState& c);
    const ControlTemplate* Template(int id) const;

    HeadlessBackend& m_backend;
    const DialogTemplate& m_dialog;
    WindowEvents& m_events;
    std::shared_ptr<WindowState> m_state;
    FocusInfo m_focusBefore;  // given back when the modal run ends
    bool m_running = false;
    bool m_ended = false;
    bool m_painting = false;
    int m_result = 0;
};

}  // namespace kowabi::headless
