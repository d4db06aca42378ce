// The narrow seam between the class library and a window system.
//
// A backend only reports raw events (a key, a close request, a resize, a paint, a drop, a
// command chosen) and carries out drawing and control calls. What an event means (Escape is
// Cancel, the close box is the system Close command) is decided once, above the backends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/unheld_characters.h"
#include "platform/resources.h"

namespace kowabi {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What a window reports to the class library. Implemented by CWnd.
class WindowEvents {
  public:
    virtual ~WindowEvents() = default;
    virtual void RawCommand(int id) = 0;
    // A key pressed while the window or one of its controls has the focus. Returns true when
    // the dialog manager used it; otherwise the focused control takes it as usual.
    virtual bool RawKey(int virtualKey) = 0;
    virtual void RawCloseRequest() = 0;
    virtual void RawResize(unsigned sizeKind, int clientWidth, int clientHeight) = 0;
    // Called when the window paints; drawing calls of the peer are valid only meanwhile.
    virtual void RawPaint() = 0;
    virtual void RawDrop(std::vector<std::string> paths) = 0;
    // The modified flag of edit `id` went on (the user changed its text) or off.
    virtual void RawModifiedChanged(int /*id*/) {}
};

// Bytes [start, end) of a control's text.
struct ByteRange {
    int start = 0;
    int end = 0;
};

// What a document edit draws over its text to help reading it, changing no byte: the name
// before the first '=' of each line that begins a field in a quieter colour, and a thin rule
// where one submission ends and the next begins. A text set anew has none; each position
// then follows the line that starts at it through edits, and goes when that line joins the
// one before it.
struct ReadingAids {
    bool shown = false;
    // Byte positions in the edit's text, ascending, each the start of a line.
    std::vector<int> submissionEnds;
    std::vector<int> valueLines;  // lines that go on with the value of the line before
};

// What a control's text reads back as.
struct ControlText {
    std::string text;
    // Characters its code page cannot hold (typed or pasted), read back as "?" each.
    int replaced = 0;
    // Each of them: the byte offset of its "?" in text, and the character.
    UnheldCharacters unheld;
};

// One top-level window made from a dialog template. Control id 0 is the window itself.
// Texts are UTF-8, except in controls whose template names a code page: there they are
// bytes in that code page, handed over unchanged.
class WindowPeer {
  public:
    virtual ~WindowPeer() = default;

    // Shows the window (when its template says visible) and runs a modal loop until EndModal.
    virtual int RunModal() = 0;
    virtual void EndModal(int result) = 0;

    virtual void SetText(int id, std::string_view text) = 0;
    virtual std::string Text(int id) const = 0;
    // The text as Text gives it, and how many characters were read back as "?".
    virtual ControlText ReadText(int id) const = 0;
    virtual void SetReadOnly(int id, bool readOnly) = 0;
    // Shows the bytes of a control that names a code page again in `codePage`: its text
    // reads back as the same bytes, the caret and the selection stay at their byte
    // positions (a position inside a character of the new page clamps to its start). A
    // character typed that the old page could not hold stays itself, and reads back as the
    // new page writes it.
    // `references`: decimal character references a browser made for characters the page
    // cannot hold show as those characters (charsets/character_references.h).
    virtual void SetCodePage(int id, int codePage, bool references) = 0;
    // Byte positions in the control's text; the caret goes to `end`.
    virtual void SetSelection(int id, int start, int end) = 0;
    virtual void ScrollCaret(int id) = 0;
    // An edit's modified flag: set by every change the user makes, cleared when the text is
    // set anew or when the class library says so.
    virtual bool IsModified(int id) const = 0;
    virtual void SetModified(int id, bool modified) = 0;
    // Each range of a document edit's bytes becomes as many spaces, all of it one step that
    // undo takes back whole; the edit's length in bytes stays, and it counts as a change.
    virtual void BlankBytes(int id, const std::vector<ByteRange>& ranges) = 0;
    // A document edit's reading aids (an end that is no line start is left out), and where
    // they stand now.
    virtual void SetReadingAids(int id, const ReadingAids& aids) = 0;
    virtual ReadingAids GetReadingAids(int id) const = 0;
    // The selection in byte positions, start <= end whichever end the caret is at.
    virtual ByteRange Selection(int id) const = 0;
    virtual void Move(int id, Rect r, bool repaint) = 0;
    virtual Rect ControlRect(int id) const = 0;
    virtual void SetFocus(int id) = 0;

    virtual Rect ClientRect() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsIconic() const = 0;
    virtual void SetIcon(const IconResource* icon, bool big) = 0;
    virtual void SetMenuItem(int command, int newCommand, std::string_view text, bool checked,
                             bool grayed) = 0;
    // The menu item that sends `command` as the window shows it, or nothing.
    struct MenuItemView {
        std::string text;
        bool checked = false;
        bool grayed = false;
    };
    virtual std::optional<MenuItemView> MenuItem(int command) const = 0;
    virtual void AcceptDrops(bool accept) = 0;

    // Drawing, during RawPaint only.
    virtual void EraseIconBackground() = 0;
    virtual void DrawIcon(int x, int y, const IconResource* icon) = 0;
};

// One filter of a file dialog: what the user sees, and the patterns (";"-separated) it shows.
struct FileFilter {
    std::string description;
    std::string patterns;
};

// What a file dialog is asked to do. Flags are the OFN_ bits of platform/file_dialog.h.
struct FileDialogRequest {
    bool open = true;  // false: a save dialog
    std::string defaultExtension;
    std::string initialName;
    std::string initialFolder;  // the folder it starts in
    unsigned flags = 0;
    std::string filter;  // as the caller wrote it: "name|pattern|...||"
    std::vector<FileFilter> filters;
};

struct FocusInfo {
    WindowEvents* window = nullptr;  // null: no window of the program has the focus
    int controlId = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    virtual std::unique_ptr<WindowPeer> CreateDialogWindow(const DialogTemplate& dialog,
                                                           const MenuTemplate* menu,
                                                           WindowEvents& events,
                                                           WindowPeer* owner) = 0;
    // Returns IDOK, IDCANCEL, IDYES or IDNO as the buttons of `style` allow.
    virtual int MessageBox(WindowPeer* owner, std::string_view text, std::string_view caption,
                           unsigned style) = 0;
    // Runs a file dialog modal on `owner`: the chosen full path (in the system's encoding),
    // or nothing when it was cancelled.
    virtual std::optional<std::string> FileDialog(WindowPeer* owner,
                                                  const FileDialogRequest& request) = 0;
    // The desktop's clipboard. OpenClipboard is false when it cannot be had now (another
    // program holds it). SetClipboardText replaces what it holds by `text`, bytes in
    // `codePage`, or empties it (nothing); CloseClipboard ends what OpenClipboard began.
    virtual bool OpenClipboard() = 0;
    // `unheld`: the characters `codePage` cannot hold that `text` writes as "?"; other
    // programs get them as themselves.
    // `references`: the character references a browser made for characters `codePage` cannot
    // hold go as those characters, as the document edit shows them.
    virtual void SetClipboardText(const std::optional<std::string>& text, int codePage,
                                  const UnheldCharacters& unheld, bool references) = 0;
    virtual void CloseClipboard() = 0;
    // The folder browser, captioned `title`, with no owner window: the chosen folder's full
    // path, "" when the choice is no folder of the file system, nothing when cancelled.
    // Opens in `startFolder` when that is a folder that exists, else where it opens by itself.
    virtual std::optional<std::string> BrowseForFolder(std::string_view title,
                                                       std::string_view startFolder) = 0;
    virtual bool IsKeyDown(int virtualKey) const = 0;
    virtual FocusInfo Focus() const = 0;
    virtual int SystemMetric(int index) const = 0;
    // The desktop's warning sound, for a command that has nothing to do.
    virtual void Beep() {}
};

Backend& CurrentBackend();
// The backend in use; the program installs the real one, tests a headless one.
void SetBackend(Backend* backend);

}  // namespace kowabi
