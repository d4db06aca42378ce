// What the program showed through a backend, as the recording backend keeps it: every box,
// dialog, title and menu state, and each window as it last looked, also after it is gone.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace kowabi::recording {

class RecordingWindow;

struct BoxRecord {
    std::string text;
    std::string caption;
    unsigned style = 0;
    bool owned = false;  // shown with an owner window
    int answer = 0;      // what it returned
};

struct FileDialogRecord {
    FileDialogRequest request;
    bool owned = false;  // shown with an owner window
    std::optional<std::string> chosen;
};

struct FolderBrowserRecord {
    std::string title;
    std::string startFolder;  // as the program asked for it
    std::optional<std::string> chosen;
};

struct ControlRecord {
    std::string text;  // what its text reads back as
    bool readOnly = false;
    // The selection the program last set (a new text puts it at the start); the edit's own
    // caret moves are the window system's and are not seen here.
    int selStart = 0;
    int selEnd = 0;
    int scrolls = 0;  // ScrollCaret requests
    bool modified = false;
    Rect rect;
    int codePage = kUtf8;  // the page its bytes are shown in
    bool references = false;
    ReadingAids aids;  // where the edit draws them now
};

struct MenuItemRecord {
    std::string text;
    bool checked = false;
    bool grayed = false;
};

struct DrawnIcon {
    int x = 0;
    int y = 0;
    const IconResource* icon = nullptr;
};

struct WindowRecord {
    int templateId = 0;
    std::vector<std::string> titles;  // every title set, the template's caption first
    std::map<int, ControlRecord> controls;
    std::map<int, MenuItemRecord> menu;
    Rect client;
    Rect window;  // the outer rectangle
    Rect made;    // ... as the window was made from its template
    bool visible = false;
    bool iconic = false;
    bool acceptsDrops = false;
    const IconResource* bigIcon = nullptr;
    const IconResource* smallIcon = nullptr;
    int iconBackgroundErases = 0;
    std::vector<DrawnIcon> drawnIcons;
    std::optional<int> result;        // what its modal run returned
    RecordingWindow* live = nullptr;  // while the window exists

    const std::string& Title() const { return titles.back(); }
};

// The desktop's clipboard as the program left it, and how it was used.
struct ClipboardRecord {
    std::optional<std::string> text;  // nothing: empty, or never set
    int codePage = 0;                 // of `text`
    UnheldCharacters unheld;          // the characters `text` holds as "?"
    bool references = false;          // its references go as characters
    int opens = 0;                    // OpenClipboard calls that succeeded
    int refusals = 0;                 // ... and that were refused
    int closes = 0;
    bool open = false;
};

}  // namespace kowabi::recording
