// In-memory windows driven by a scenario (platform/scenario.h), for tests.
//
// The innermost modal loop performs the next action; a message box or a file dialog takes
// the next expectation. A box nobody expected, an expectation never met, an action the real
// window could not take or a script that ends while a window is still open is recorded as a
// failure that names it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/codec/edit_buffer.h"
#include "platform/scenario.h"

namespace kowabi::headless {

struct BoxRecord {
    std::string text;
    std::string caption;
    unsigned style = 0;
    bool owned = false;  // shown with an owner window
};

struct ControlState {
    std::string text;  // an edit of document bytes: what its text reads back as
    bool readOnly = false;
    int selStart = 0;
    int selEnd = 0;
    int scrolls = 0;  // EM_SCROLLCARET requests
    bool modified = false;
    Rect rect;
    // An edit whose template names a code page holds the text the window system's edit
    // would, and is edited as it is; text and selection above follow it.
    std::optional<codec::EditBuffer> document;
    // What undo (Ctrl+Z) gives back, the last change first: the text before each change and
    // whether it was modified then. A text set anew starts afresh.
    struct Undo {
        std::string bytes;
        bool modified = false;
    };
    std::vector<Undo> undo;
};

// The clipboard of the edits: the text other programs would get, and the exact bytes of a
// copied piece of a document beside it.
struct EditClipboard {
    std::u16string text;
    std::string bytes;
    int codePage = 0;  // of bytes; 0: only text
};

struct MenuItemState {
    std::string text;
    bool checked = false;
    bool grayed = false;
};

struct DrawnIcon {
    int x = 0;
    int y = 0;
    const IconResource* icon = nullptr;
};

// What a window looked like; kept after the window is gone.
struct WindowState {
    int templateId = 0;
    std::vector<std::string> titles;  // every title set, the template's caption first
    std::map<int, ControlState> controls;
    std::map<int, MenuItemState> menu;
    Rect client;
    Rect window;  // the outer rectangle: the template's, until the program moves it
    bool visible = false;
    bool iconic = false;
    bool acceptsDrops = false;
    const IconResource* bigIcon = nullptr;
    const IconResource* smallIcon = nullptr;
    int iconBackgroundErases = 0;
    std::vector<DrawnIcon> drawnIcons;
    std::optional<int> result;  // what its modal run returned

    const std::string& Title() const { return titles.back(); }
};

struct FileDialogRecord {
    FileDialogRequest request;
    bool owned = false;  // shown with an owner window
};

// The desktop's clipboard as the program left it, and how it was used.
struct ClipboardState {
    std::optional<std::string> text;  // nothing: empty
    int codePage = 0;                 // of `text`
    UnheldCharacters unheld;          // the characters `text` holds as "?"
    bool references = false;          // its references go as characters
    int opens = 0;                    // OpenClipboard calls that succeeded
    int refusals = 0;                 // ... and that were refused
    int closes = 0;
    bool open = false;
    bool heldElsewhere = false;  // another program has it open: opening it fails
};

// Performs its own scenario: the test adds the steps (Command, ExpectBox, ...) to it.
class HeadlessBackend : public Backend, public Scenario {
  public:
    // Dialog units of the headless font: x * 6 / 4 and y * 12 / 8 pixels.
    static constexpr int kBaseX = 6;
    static constexpr int kBaseY = 12;

    HeadlessBackend();
    ~HeadlessBackend() override;

    const std::vector<BoxRecord>& Boxes() const { return m_boxes; }
    int Beeps() const { return m_beeps; }
    const std::vector<FileDialogRecord>& FileDialogs() const { return m_fileDialogs; }
    // The caption of every folder browser shown, in order.
    const std::vector<std::string>& FolderBrowsers() const { return m_folderBrowsers; }
    const ClipboardState& Clipboard() const { return m_clipboard; }
    // Another program holds the clipboard open (or lets it go): the program cannot open it.
    void HoldClipboardElsewhere(bool held) { m_clipboard.heldElsewhere = held; }
    // What another program put on the clipboard before.
    void PutOnClipboard(std::string text, int codePage) {
        m_clipboard.text = std::move(text);
        m_clipboard.codePage = codePage;
    }
    // The newest window made from this template, open or closed; null if none was made.
    const WindowState* Window(int templateId) const;

    // Backend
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
    std::optional<std::string> BrowseForFolder(std::string_view title) override;
    bool IsKeyDown(int virtualKey) const override;
    FocusInfo Focus() const override { return m_focus; }
    int SystemMetric(int index) const override;
    void Beep() override { ++m_beeps; }

    // For the windows.
    using Step = ScenarioStep;
    void SetFocus(WindowEvents* window, int id) { m_focus = {window, id}; }
    void SetShift(bool held) { m_shift = held; }
    EditClipboard& EditClipboardState() { return m_editClipboard; }
    const EditClipboard& EditClipboardState() const { return m_editClipboard; }

  private:
    std::vector<BoxRecord> m_boxes;
    int m_beeps = 0;
    std::vector<FileDialogRecord> m_fileDialogs;
    std::vector<std::string> m_folderBrowsers;
    ClipboardState m_clipboard;
    std::vector<std::shared_ptr<WindowState>> m_windows;
    FocusInfo m_focus;
    bool m_shift = false;
    EditClipboard m_editClipboard;
};

}  // namespace kowabi::headless
