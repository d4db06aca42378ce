#include "platform/headless/headless_backend.h"

#include <filesystem>

#include "platform/file_dialog.h"
#include "platform/headless/headless_window.h"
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
}  // namespace

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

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

int HeadlessBackend::MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                                unsigned style) {
    m_boxes.push_back({std::string(text), std::string(caption), style, owner != nullptr});
    if (NextStep() == nullptr || NextStep()->kind != Step::Box) {
        Fail("an unexpected message box was shown: \"" + std::string(text) + "\"");
        return FallbackAnswer(style);
    }
    const Step expected = *TakeStep();
    if (!expected.text.empty() && expected.text != text)
        Fail("message box \"" + std::string(text) + "\" shown where \"" + expected.text +
             "\" was expected");
    if (expected.caption && *expected.caption != caption)
        Fail("message box \"" + std::string(text) + "\" has the caption \"" + std::string(caption) +
             "\", not \"" + *expected.caption + "\"");
    if (expected.style && *expected.style != style)
        Fail("message box \"" + std::string(text) + "\" has the style " + std::to_string(style) +
             ", not " + std::to_string(*expected.style));
    if (!BoxOffers(style, expected.value)) {
        Fail("message box \"" + std::string(text) + "\" offers no answer " +
             std::to_string(expected.value));
        return FallbackAnswer(style);
    }
    return expected.value == kPressEscape ? EscapeAnswer(style) : expected.value;
}

std::optional<std::string> HeadlessBackend::FileDialog(WindowPeer* owner,
                                                       const FileDialogRequest& request) {
    m_fileDialogs.push_back({request, owner != nullptr});
    const char* kind = request.open ? "open" : "save";
    while (true) {
        if (NextStep() == nullptr || NextStep()->kind != Step::File) {
            Fail(std::string("an unexpected ") + kind + " file dialog was shown");
            return std::nullopt;
        }
        const Step step = *TakeStep();
        if (step.openKind && *step.openKind != request.open)
            Fail(std::string("a ") + kind + " file dialog was shown where " +
                 (*step.openKind ? "an open" : "a save") + " one was expected");
        if (step.value == Step::Cancel) return std::nullopt;
        std::optional<std::string> path = ChosenPath(request, step.text);
        if (step.value == Step::Refused) {
            if (path) Fail("the " + std::string(kind) + " file dialog took \"" + step.text + "\"");
            if (path) return path;
            continue;  // the dialog stays open for the next file step
        }
        if (!path) {
            Fail("the " + std::string(kind) + " file dialog refused \"" + step.text + "\"");
            return std::nullopt;  // given up, as a person would by cancelling
        }
        return path;
    }
}

bool HeadlessBackend::OpenClipboard() {
    if (m_clipboard.open) Fail("the clipboard was opened while open");
    if (m_clipboard.heldElsewhere) {
        ++m_clipboard.refusals;
        return false;
    }
    ++m_clipboard.opens;
    m_clipboard.open = true;
    return true;
}

void HeadlessBackend::SetClipboardText(const std::optional<std::string>& text, int codePage,
                                       const UnheldCharacters& unheld, bool references) {
    if (!m_clipboard.open) Fail("the clipboard was set while closed");
    m_clipboard.text = text;
    m_clipboard.codePage = text ? codePage : 0;
    m_clipboard.unheld = unheld;
    m_clipboard.references = references;
}

void HeadlessBackend::CloseClipboard() {
    if (!m_clipboard.open) Fail("the clipboard was closed while closed");
    ++m_clipboard.closes;
    m_clipboard.open = false;
}

// As the real chooser: only a folder that exists can be chosen.
std::optional<std::string> HeadlessBackend::BrowseForFolder(std::string_view title) {
    m_folderBrowsers.emplace_back(title);
    if (NextStep() == nullptr || NextStep()->kind != Step::Folder) {
        Fail("an unexpected folder browser \"" + std::string(title) + "\" was shown");
        return std::nullopt;
    }
    const Step step = *TakeStep();
    if (step.caption && *step.caption != title)
        Fail("the folder browser \"" + std::string(title) + "\" was shown where \"" +
             *step.caption + "\" was expected");
    if (step.value == Step::Cancel) return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::absolute(fs::path(step.text), error).lexically_normal();
    if (error || step.text.empty() || !fs::is_directory(folder, error)) {
        Fail("the folder browser cannot choose \"" + step.text + "\": no such folder");
        return std::nullopt;
    }
    std::string path = folder.string();
    // A chosen folder has no trailing separator, the top of the tree aside.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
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
