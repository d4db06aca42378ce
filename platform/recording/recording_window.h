// One window of the recording backend: forwards every call to the wrapped backend's window
// and keeps its record, read again from that window whenever it is looked at.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/recording/records.h"

namespace kowabi::recording {

class RecordingWindow : public WindowPeer {
  public:
    RecordingWindow(std::unique_ptr<WindowPeer> inner, const DialogTemplate& dialog,
                    const MenuTemplate* menu, std::shared_ptr<WindowRecord> record);
    ~RecordingWindow() override;

    // The wrapped backend's own window, for the calls that take an owner.
    static WindowPeer* Inner(WindowPeer* peer);
    // The record brought up to date with what the window shows now.
    void Refresh();

    int RunModal() override;
    void EndModal(int result) override { m_inner->EndModal(result); }
    void SetText(int id, std::string_view text) override;
    std::string Text(int id) const override { return m_inner->Text(id); }
    ControlText ReadText(int id) const override { return m_inner->ReadText(id); }
    void SetReadOnly(int id, bool readOnly) override;
    void SetCodePage(int id, int codePage, bool references) override;
    void SetSelection(int id, int start, int end) override;
    void ScrollCaret(int id) override;
    bool IsModified(int id) const override { return m_inner->IsModified(id); }
    void SetModified(int id, bool modified) override { m_inner->SetModified(id, modified); }
    void BlankBytes(int id, const std::vector<ByteRange>& ranges) override {
        m_inner->BlankBytes(id, ranges);
    }
    void SetReadingAids(int id, const ReadingAids& aids) override {
        m_inner->SetReadingAids(id, aids);
    }
    ReadingAids GetReadingAids(int id) const override { return m_inner->GetReadingAids(id); }
    ByteRange Selection(int id) const override { return m_inner->Selection(id); }
    void Move(int id, Rect r, bool repaint) override { m_inner->Move(id, r, repaint); }
    Rect ControlRect(int id) const override { return m_inner->ControlRect(id); }
    void SetFocus(int id) override { m_inner->SetFocus(id); }
    Rect ClientRect() const override { return m_inner->ClientRect(); }
    bool IsVisible() const override { return m_inner->IsVisible(); }
    bool IsIconic() const override { return m_inner->IsIconic(); }
    void SetIcon(const IconResource* icon, bool big) override;
    void SetMenuItem(int command, int newCommand, std::string_view text, bool checked,
                     bool grayed) override;
    std::optional<MenuItemView> MenuItem(int command) const override {
        return m_inner->MenuItem(command);
    }
    void AcceptDrops(bool accept) override;
    void EraseIconBackground() override;
    void DrawIcon(int x, int y, const IconResource* icon) override;

  private:
    std::unique_ptr<WindowPeer> m_inner;
    std::shared_ptr<WindowRecord> m_record;
};

}  // namespace kowabi::recording
