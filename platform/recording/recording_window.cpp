/*
 * Passes window calls on to the wrapped window and records their effects. State that can be read
 * back, such as texts, rectangles and menu items, is copied by Refresh, while what is only told to
 * the window, such as titles, selections and drawn icons, is noted as the call passes. The record
 * is filled from the templates first, since Refresh updates just the controls and commands already
 * in it.
 */
#include "platform/recording/recording_window.h"

#include <algorithm>

#include "platform/win_types.h"

namespace kowabi::recording {

RecordingWindow::RecordingWindow(std::unique_ptr<WindowPeer> inner, const DialogTemplate& dialog,
                                 const MenuTemplate* menu, std::shared_ptr<WindowRecord> record)
    : m_inner(std::move(inner)), m_record(std::move(record)) {
    m_record->templateId = dialog.id;
    m_record->titles.emplace_back(dialog.caption ? dialog.caption : "");
    for (const ControlTemplate& c : dialog.controls) {
        ControlRecord control;
        control.readOnly = (c.style & ES_READONLY) != 0;
        control.codePage = c.codePage;
        m_record->controls[c.id] = control;
    }
    if (menu != nullptr) {
        for (const MenuPopupTemplate& popup : menu->popups) {
            ForEachMenuItem(popup.items, [&](const MenuItemTemplate& item) {
                // Separators and submenu headings are left out, as they carry no command of their
                // own to be keyed by.
                if (item.text != nullptr && item.submenu == nullptr)
                    m_record->menu[item.command] = {item.text};
            });
        }
    }
    m_record->live = this;
    Refresh();
    // Copied after Refresh, which has just read the outer rectangle, and not touched again, so
    // later moves can be compared with it.
    m_record->made = m_record->window;
}

// The last look is taken here while the inner window still exists, as members are destroyed after
// this body. Clearing the live pointer stops the backend from refreshing through a dead window.
RecordingWindow::~RecordingWindow() {
    Refresh();
    m_record->live = nullptr;
}

// A peer that is not a wrapper, null included, comes back unchanged, so calls without an owner
// need no special case.
WindowPeer* RecordingWindow::Inner(WindowPeer* peer) {
    auto* window = dynamic_cast<RecordingWindow*>(peer);
    return window != nullptr ? window->m_inner.get() : peer;
}

void RecordingWindow::Refresh() {
    WindowRecord& r = *m_record;
    for (auto& [id, control] : r.controls) {
        control.text = m_inner->Text(id);
        control.modified = m_inner->IsModified(id);
        control.rect = m_inner->ControlRect(id);
        control.aids = m_inner->GetReadingAids(id);
    }
    for (auto& [command, item] : r.menu) {
        // An item the window no longer reports keeps its last recorded state.
        if (const auto shown = m_inner->MenuItem(command))
            item = {shown->text, shown->checked, shown->grayed};
    }
    r.client = m_inner->ClientRect();
    r.window = m_inner->ControlRect(0);
    r.visible = m_inner->IsVisible();
    r.iconic = m_inner->IsIconic();
}

int RecordingWindow::RunModal() {
    const int result = m_inner->RunModal();
    m_record->result = result;
    Refresh();
    return result;
}

void RecordingWindow::SetText(int id, std::string_view text) {
    m_inner->SetText(id, text);
    // Id 0 means the window itself, so its text is a title and joins the history instead of
    // replacing the last one.
    if (id == 0) {
        m_record->titles.emplace_back(text);
        return;
    }
    if (auto it = m_record->controls.find(id); it != m_record->controls.end())
        it->second.selStart = it->second.selEnd = 0;
}

void RecordingWindow::SetReadOnly(int id, bool readOnly) {
    m_inner->SetReadOnly(id, readOnly);
    if (auto it = m_record->controls.find(id); it != m_record->controls.end())
        it->second.readOnly = readOnly;
}

void RecordingWindow::SetCodePage(int id, int codePage, bool references) {
    m_inner->SetCodePage(id, codePage, references);
    if (auto it = m_record->controls.find(id); it != m_record->controls.end()) {
        it->second.codePage = codePage;
        it->second.references = references;
    }
}

void RecordingWindow::SetSelection(int id, int start, int end) {
    m_inner->SetSelection(id, start, end);
    auto it = m_record->controls.find(id);
    if (it == m_record->controls.end()) return;
    // As an edit takes them: -1 or a position past the end is the end.
    const auto len = static_cast<int>(m_inner->Text(id).size());
    // For a text of 5 bytes, 0 and -1 give 0 to 5, and 9 and 2 give 5 to 2: each end is clamped
    // alone and the two are not swapped.
    it->second.selStart = start < 0 || start > len ? len : start;
    it->second.selEnd = end < 0 || end > len ? len : end;
}

void RecordingWindow::ScrollCaret(int id) {
    m_inner->ScrollCaret(id);
    if (auto it = m_record->controls.find(id); it != m_record->controls.end()) ++it->second.scrolls;
}

void RecordingWindow::SetIcon(const IconResource* icon, bool big) {
    m_inner->SetIcon(icon, big);
    (big ? m_record->bigIcon : m_record->smallIcon) = icon;
}

void RecordingWindow::SetMenuItem(int command, int newCommand, std::string_view text, bool checked,
                                  bool grayed) {
    m_inner->SetMenuItem(command, newCommand, text, checked, grayed);
    // A changed command moves the entry to its new key; without the erase the item would be
    // recorded twice.
    if (command != newCommand) m_record->menu.erase(command);
    m_record->menu[newCommand] = {std::string(text), checked, grayed};
}

void RecordingWindow::AcceptDrops(bool accept) {
    m_inner->AcceptDrops(accept);
    m_record->acceptsDrops = accept;
}

void RecordingWindow::EraseIconBackground() {
    m_inner->EraseIconBackground();
    ++m_record->iconBackgroundErases;
}

void RecordingWindow::DrawIcon(int x, int y, const IconResource* icon) {
    m_inner->DrawIcon(x, y, icon);
    m_record->drawnIcons.push_back({x, y, icon});
}

}  // namespace kowabi::recording
