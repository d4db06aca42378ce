// A backend that forwards every call to another one and keeps what the program showed
// (platform/recording/records.h), so a test reads the same record whichever backend plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/recording/records.h"

namespace kowabi::recording {

class RecordingBackend : public Backend {
  public:
    explicit RecordingBackend(Backend& inner);
    ~RecordingBackend() override;

    const std::vector<BoxRecord>& Boxes() const { return m_boxes; }
    int Beeps() const { return m_beeps; }
    const std::vector<FileDialogRecord>& FileDialogs() const { return m_fileDialogs; }
    // The caption of every folder browser shown, in order.
    std::vector<std::string> FolderBrowsers() const;
    const std::vector<FolderBrowserRecord>& FolderBrowserRecords() const { return m_folders; }
    const ClipboardRecord& Clipboard() const { return m_clipboard; }
    // What another program put on the clipboard: the record starts from it.
    void ClipboardSetElsewhere(std::optional<std::string> text, int codePage);
    // The newest window made from this template, open (as it looks now) or closed (as it last
    // looked); null if none was made.
    const WindowRecord* Window(int templateId) const;
    // Calls the class library made out of order (the clipboard set while closed, ...).
    const std::vector<std::string>& Misuses() const { return m_misuses; }

    std::unique_ptr<WindowPeer> CreateDialogWindow(const DialogTemplate& dialog,
                                                   const MenuTemplate* menu, WindowEvents& events,
                                                   WindowPeer* owner) override;
    int MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                   unsigned style) override;
    std::optional<std::string> FileDialog(WindowPeer* owner,
                                          const FileDialogRequest& request) override;
    bool OpenClipboard() override;
    void SetClipboardText(const std::optional<std::string>& text, int codePage,
                          const UnheldCharacters& unheld, bool references) override;
    void CloseClipboard() override;
    std::optional<std::string> BrowseForFolder(std::string_view title,
                                               std::string_view startFolder) override;
    bool IsKeyDown(int virtualKey) const override { return m_inner.IsKeyDown(virtualKey); }
    FocusInfo Focus() const override { return m_inner.Focus(); }
    int SystemMetric(int index) const override { return m_inner.SystemMetric(index); }
    void Beep() override;

  private:
    Backend& m_inner;
    std::vector<BoxRecord> m_boxes;
    int m_beeps = 0;
    std::vector<FileDialogRecord> m_fileDialogs;
    std::vector<FolderBrowserRecord> m_folders;
    ClipboardRecord m_clipboard;
    std::vector<std::shared_ptr<WindowRecord>> m_windows;
    std::vector<std::string> m_misuses;
};

}  // namespace kowabi::recording
