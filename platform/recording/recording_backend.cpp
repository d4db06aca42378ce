/*
 * Wraps another backend and notes what passes through it. Windows come back wrapped too, each
 * sharing a record with the list here, so the record outlives the window. Boxes and dialogs are
 * entered before the inner call and get their answer after it, so one still on screen is already
 * listed. Clipboard calls out of order are noted as misuses but still forwarded.
 */
#include "platform/recording/recording_backend.h"

#include "platform/recording/recording_window.h"

namespace kowabi::recording {

RecordingBackend::RecordingBackend(Backend& inner) : m_inner(inner) {}

RecordingBackend::~RecordingBackend() = default;

std::vector<std::string> RecordingBackend::FolderBrowsers() const {
    std::vector<std::string> titles;
    for (const FolderBrowserRecord& f : m_folders) titles.push_back(f.title);
    return titles;
}

// Replaces only the content; the open state and the call counts stay as they were. Without text
// the page is 0, as in SetClipboardText.
void RecordingBackend::ClipboardSetElsewhere(std::optional<std::string> text, int codePage) {
    m_clipboard.text = std::move(text);
    m_clipboard.codePage = m_clipboard.text ? codePage : 0;
    m_clipboard.unheld.clear();
    m_clipboard.references = false;
}

// Searches from the back because the same template may have been used several times. A live window
// is read again first; a closed one has no live pointer and keeps its last state.
const WindowRecord* RecordingBackend::Window(int templateId) const {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if ((*it)->templateId != templateId) continue;
        if ((*it)->live != nullptr) (*it)->live->Refresh();
        return it->get();
    }
    return nullptr;
}

// The owner is unwrapped because the inner backend must get a window of its own making, not the
// wrapper.
std::unique_ptr<WindowPeer> RecordingBackend::CreateDialogWindow(const DialogTemplate& dialog,
                                                                 const MenuTemplate* menu,
                                                                 WindowEvents& events,
                                                                 WindowPeer* owner) {
    auto record = std::make_shared<WindowRecord>();
    m_windows.push_back(record);
    return std::make_unique<RecordingWindow>(
        m_inner.CreateDialogWindow(dialog, menu, events, RecordingWindow::Inner(owner)), dialog,
        menu, record);
}

int RecordingBackend::MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                                 unsigned style) {
    // An index, not a reference: anything shown while this box is up may append to the vector and
    // move its elements.
    const size_t at = m_boxes.size();
    m_boxes.push_back({std::string(text), std::string(caption), style, owner != nullptr});
    const int answer = m_inner.MessageBox(RecordingWindow::Inner(owner), text, caption, style);
    m_boxes[at].answer = answer;
    return answer;
}

std::optional<std::string> RecordingBackend::FileDialog(WindowPeer* owner,
                                                        const FileDialogRequest& request) {
    const size_t at = m_fileDialogs.size();
    m_fileDialogs.push_back({request, owner != nullptr, std::nullopt});
    std::optional<std::string> chosen = m_inner.FileDialog(RecordingWindow::Inner(owner), request);
    m_fileDialogs[at].chosen = chosen;
    return chosen;
}

// A refused open only raises the refusal count; the open flag keeps its value, so a later set or
// close is judged by the last successful open.
bool RecordingBackend::OpenClipboard() {
    if (m_clipboard.open) m_misuses.push_back("the clipboard was opened while open");
    if (!m_inner.OpenClipboard()) {
        ++m_clipboard.refusals;
        return false;
    }
    ++m_clipboard.opens;
    m_clipboard.open = true;
    return true;
}

void RecordingBackend::SetClipboardText(const std::optional<std::string>& text, int codePage,
                                        const UnheldCharacters& unheld, bool references) {
    if (!m_clipboard.open) m_misuses.push_back("the clipboard was set while closed");
    m_inner.SetClipboardText(text, codePage, unheld, references);
    // The record is written whether or not the clipboard was open, after the inner call has had
    // the same values.
    m_clipboard.text = text;
    m_clipboard.codePage = text ? codePage : 0;
    m_clipboard.unheld = unheld;
    m_clipboard.references = references;
}

void RecordingBackend::CloseClipboard() {
    if (!m_clipboard.open) m_misuses.push_back("the clipboard was closed while closed");
    m_inner.CloseClipboard();
    ++m_clipboard.closes;
    m_clipboard.open = false;
}

std::optional<std::string> RecordingBackend::BrowseForFolder(std::string_view title,
                                                             std::string_view startFolder) {
    const size_t at = m_folders.size();
    m_folders.push_back({std::string(title), std::string(startFolder), std::nullopt});
    std::optional<std::string> chosen = m_inner.BrowseForFolder(title, startFolder);
    m_folders[at].chosen = chosen;
    return chosen;
}

void RecordingBackend::Beep() {
    ++m_beeps;
    m_inner.Beep();
}

}  // namespace kowabi::recording
