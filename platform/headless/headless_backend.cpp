#include "platform/headless/headless_backend.h"

#include <filesystem>

#include "platform/codec/edit_codec.h"
#include "platform/codec/edit_units.h"
#include "platform/file_dialog.h"
#include "platform/headless/headless_window.h"
#include "platform/scenario.h"
#include "platform/win_types.h"

namespace kowabi::headless {

namespace {
// What a file dialog gives for a name typed into it, or nothing when it refuses the name, by
// the rules the real dialog keeps: a folder is never a file; an open dialog that wants an
// existing file refuses a missing one; a save dialog takes a new name (it never demands an
// existing file, or no new file could be saved) but wants its folder to exist.
std::optional<std::string> ChosenPath(const FileDialogRequest& request, const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty()) return std::nullopt;
    std::error_code error;
    // A name typed without a folder is in the folder the dialog shows, as in the real one.
    fs::path path = fs::path(name);
    if (path.is_relative() && !request.initialFolder.empty())
        path = fs::path(request.initialFolder) / path;
    path = fs::absolute(path, error).lexically_normal();
    if (error || !path.has_filename()) return std::nullopt;
    if (fs::is_directory(path, error)) return std::nullopt;
    if (!path.has_extension() && !request.defaultExtension.empty())
        path += "." + request.defaultExtension;
    const bool exists = fs::exists(path, error);
    if (request.open && (request.flags & OFN_FILEMUSTEXIST) && !exists) return std::nullopt;
    if ((request.flags & OFN_PATHMUSTEXIST) && !fs::is_directory(path.parent_path(), error))
        return std::nullopt;
    return path.string();
}

// The folder the browser gives for a name typed into it: an existing folder, without a
// trailing separator (the top of the tree aside).
std::optional<std::string> ChosenFolder(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::absolute(fs::path(name), error).lexically_normal();
    if (error || name.empty() || !fs::is_directory(folder, error)) return std::nullopt;
    std::string path = folder.string();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::WindowGone(const WindowState* state) {
    std::erase_if(m_windows, [state](const auto& w) { return w.get() == state; });
}

const WindowState* HeadlessBackend::Window(int templateId) const {
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if ((*it)->templateId == templateId) return it->get();
    }
    return nullptr;
}

std::unique_ptr<WindowPeer> HeadlessBackend::CreateDialogWindow(const DialogTemplate& dialog,
                                                                const MenuTemplate* menu,
                                                                WindowEvents& events, WindowPeer*) {
    auto state = std::make_shared<WindowState>();
    if (menu != nullptr) {
        for (const MenuPopupTemplate& popup : menu->popups) {
            ForEachMenuItem(popup.items, [&](const MenuItemTemplate& item) {
                if (item.text != nullptr && item.submenu == nullptr)
                    state->menu[item.command] = {item.text};
            });
        }
    }
    m_windows.push_back(state);
    return std::make_unique<HeadlessWindow>(*this, dialog, events, state);
}

int HeadlessBackend::MessageBox(WindowPeer*, std::string_view text, std::string_view caption,
                                unsigned style) {
    if (m_driver == nullptr) return FallbackAnswer(style);
    const int answer = m_driver->AnswerBox(std::string(text), std::string(caption), style);
    return answer == kPressEscape ? EscapeAnswer(style) : answer;
}

std::optional<std::string> HeadlessBackend::FileDialog(WindowPeer*,
                                                       const FileDialogRequest& request) {
    if (m_driver == nullptr) return std::nullopt;
    return m_driver->AnswerFileDialog(
        request, [&request](const std::string& name) { return ChosenPath(request, name); });
}

bool HeadlessBackend::OpenClipboard() {
    return !m_clipboardHeldElsewhere;
}

// The edits paste what the program put there, as they paste their own copies.
void HeadlessBackend::SetClipboardText(const std::optional<std::string>& text, int codePage,
                                       const UnheldCharacters&, bool) {
    if (!text) {
        m_editClipboard = {};
        return;
    }
    const codec::EditCodec codec(codePage);
    m_editClipboard = {codec::CleanText(codec, codec.ToEdit(*text)), *text, codePage};
}

void HeadlessBackend::CloseClipboard() {}

// As the real chooser: only a folder that exists can be chosen.
std::optional<std::string> HeadlessBackend::BrowseForFolder(std::string_view title,
                                                            std::string_view startFolder) {
    if (m_driver == nullptr) return std::nullopt;
    const std::string openedIn = ChosenFolder(std::string(startFolder)).value_or("");
    return m_driver->AnswerFolderBrowser(
        std::string(title), openedIn, [](const std::string& name) { return ChosenFolder(name); });
}

bool HeadlessBackend::IsKeyDown(int virtualKey) const {
    return virtualKey == VK_SHIFT && m_shift;
}

int HeadlessBackend::SystemMetric(int index) const {
    // One screen of 1024 x 768.
    switch (index) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        case SM_CXVIRTUALSCREEN:
            return 1024;
        case SM_CYVIRTUALSCREEN:
            return 768;
        default:
            return 0;
    }
}

}  // namespace kowabi::headless
