// In-memory windows, for tests: a plain backend that a driver (a person, as the headless
// scenario player plays one) works. The innermost modal loop asks the driver for the next
// action; a message box, a file dialog or the folder browser asks it for the answer.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/codec/edit_buffer.h"

namespace kowabi::headless {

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
    // What the edit draws over its document; the ends follow the text's changes.
    ReadingAids aids;
    // What undo (Ctrl+Z) gives back, the last change first: the text before each change,
    // whether it was modified then and the aids it had. A text set anew starts afresh.
    struct Undo {
        std::string bytes;
        bool modified = false;
        ReadingAids aids;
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

// What an open window looks like.
struct WindowState {
    int templateId = 0;
    std::string title;
    std::map<int, ControlState> controls;
    std::map<int, MenuItemState> menu;
    Rect client;
    Rect window;  // the outer rectangle: the template's, until the program moves it
    bool visible = false;
    bool iconic = false;
    bool acceptsDrops = false;
    const IconResource* bigIcon = nullptr;
    const IconResource* smallIcon = nullptr;
};

class HeadlessWindow;

// Who works the windows: what the next action in a modal loop is, and how each box and
// dialog is answered.
class Driver {
  public:
    virtual ~Driver() = default;
    // Performs the next action on `window`, the innermost modal one; false when there is none
    // (the window is then cancelled).
    virtual bool Act(HeadlessWindow& window) = 0;
    // IDOK, IDCANCEL, IDYES or IDNO, as the buttons of `style` allow, or kPressEscape.
    virtual int AnswerBox(const std::string& text, const std::string& caption, unsigned style) = 0;
    // Types names into the file dialog through `type`, which gives the path the dialog takes
    // for a name or nothing when it refuses it, until one is taken or the dialog is cancelled.
    using TypeName = std::function<std::optional<std::string>(const std::string& name)>;
    virtual std::optional<std::string> AnswerFileDialog(const FileDialogRequest& request,
                                                        const TypeName& type) = 0;
    // The same for the folder browser captioned `title`, opened in `openedIn` ("": at the top).
    virtual std::optional<std::string> AnswerFolderBrowser(const std::string& title,
                                                           const std::string& openedIn,
                                                           const TypeName& type) = 0;
};

class HeadlessBackend : public Backend {
  public:
    // Dialog units of the headless font: x * 6 / 4 and y * 12 / 8 pixels.
    static constexpr int kBaseX = 6;
    static constexpr int kBaseY = 12;

    HeadlessBackend();
    ~HeadlessBackend() override;

    // Null: nobody works the windows; every modal loop ends at once with Cancel.
    void SetDriver(Driver* driver) { m_driver = driver; }
    // Another program holds the clipboard open (or lets it go): the program cannot open it.
    void HoldClipboardElsewhere(bool held) { m_clipboardHeldElsewhere = held; }
    // The newest open window made from this template; null if none is open.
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
    std::optional<std::string> BrowseForFolder(std::string_view title,
                                               std::string_view startFolder) override;
    bool IsKeyDown(int virtualKey) const override;
    FocusInfo Focus() const override { return m_focus; }
    int SystemMetric(int index) const override;

    // For the windows and the driver.
    Driver* TheDriver() const { return m_driver; }
    void WindowGone(const WindowState* state);
    void SetFocus(WindowEvents* window, int id) { m_focus = {window, id}; }
    void SetShift(bool held) { m_shift = held; }
    EditClipboard& EditClipboardState() { return m_editClipboard; }
    const EditClipboard& EditClipboardState() const { return m_editClipboard; }

  private:
    Driver* m_driver = nullptr;
    bool m_clipboardHeldElsewhere = false;
    std::vector<std::shared_ptr<WindowState>> m_windows;
    FocusInfo m_focus;
    bool m_shift = false;
    EditClipboard m_editClipboard;
};

}  // namespace kowabi::headless
