/*
 * Keeps a dialog's state in memory and turns a driver's actions into the events a real window
 * would raise. The constructor fills the shared WindowState from the template; RunModal then asks
 * the driver for one action after another until EndModal clears the running flag. Keys the window
 * does not consume, and typed text, change the focused control directly. The program's own calls
 * read and write the same state, where id 0 means the window itself for text, rectangle and focus.
 * The focus belongs to the backend, so input looks it up afresh.
 */
#include "platform/headless/headless_window.h"

#include <algorithm>

#include "platform/headless/aid_lines.h"
#include "platform/headless/headless_document_edit.h"
#include "platform/win_types.h"

namespace kowabi::headless {

namespace {
// Four horizontal units make one kBaseX and eight vertical ones one kBaseY. Width and height are
// scaled apart from the origin, so integer rounding gives a control the same size wherever it
// stands.
Rect DluToPixels(int x, int y, int cx, int cy) {
    const int left = x * HeadlessBackend::kBaseX / 4;
    const int top = y * HeadlessBackend::kBaseY / 8;
    return {left, top, left + cx * HeadlessBackend::kBaseX / 4,
            top + cy * HeadlessBackend::kBaseY / 8};
}
}  // namespace

HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, const DialogTemplate& dialog,
                               WindowEvents& events, std::shared_ptr<WindowState> state)
    : m_backend(backend),
      m_dialog(dialog),
      m_events(events),
      m_state(std::move(state)),
      m_focusBefore(backend.Focus()) {
    m_state->templateId = dialog.id;
    m_state->title = dialog.caption ? dialog.caption : "";
    m_state->client = DluToPixels(0, 0, dialog.cx, dialog.cy);
    m_state->window = DluToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy);
    for (const ControlTemplate& c : dialog.controls) {
        ControlState control;
        control.text = c.text ? c.text : "";
        control.readOnly = (c.style & ES_READONLY) != 0;
        control.rect = DluToPixels(c.x, c.y, c.cx, c.cy);
        // An edit whose template names a code page other than UTF-8 becomes a document edit, and
        // the methods below test its document member to choose their path. This has to come before
        // the copy into the map, which takes the finished state.
        if (c.kind == ControlKind::Edit && c.codePage != kUtf8)
            MakeDocumentEdit(control, c.codePage, control.text);
        m_state->controls[c.id] = control;
    }
}

HeadlessWindow::~HeadlessWindow() {
    m_backend.WindowGone(m_state.get());
}

int HeadlessWindow::RunModal() {
    // A window ended before its loop began (during its initialisation) never shows.
    if (m_ended) return m_result;
    // Set ahead of the first size and paint events: a handler that calls EndModal during them
    // clears it again, and the loop then takes no step.
    m_running = true;
    // A modal run shows its window whether or not the template says visible, as the
    // original's modal loop does. Once shown it hears its size, then paints, as a Qt window
    // does when it first shows.
    m_state->visible = true;
    m_events.RawResize(SIZE_RESTORED, m_state->client.right, m_state->client.bottom);
    Paint();
    while (m_running) {
        // Asked for anew on each turn, because a step can change or remove the driver. With none,
        // or with one that returns false, the run ends as cancelled instead of waiting for ever.
        Driver* driver = m_backend.TheDriver();
        if (driver == nullptr || !driver->Act(*this)) {
            EndModal(IDCANCEL);
            break;
        }
    }
    m_state->visible = false;
    // As a window system does: the focus goes back where it was before this window came.
    if (m_backend.Focus().window == &m_events)
        m_backend.SetFocus(m_focusBefore.window, m_focusBefore.controlId);
    return m_result;
}

// Does not leave the loop itself: RunModal stops once the current action returns. m_ended is not
// cleared again, so a later RunModal returns this result at once.
void HeadlessWindow::EndModal(int result) {
    m_ended = true;
    m_result = result;
    m_running = false;
}

namespace {
// The files of a drop: local paths as they are, file: URLs as their paths; other URLs are not
// files and are left out, as the real window leaves them.
std::vector<std::string> LocalFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& p : paths) {
        // Checked first, since a file: URL contains "://" as well. Dropping the seven characters
        // of the prefix leaves a third slash as the root of the path.
        if (p.rfind("file://", 0) == 0) {
            files.push_back(p.substr(7));
        } else if (p.find("://") == std::string::npos) {
            files.push_back(p);
        }
    }
    return files;
}
}  // namespace

void HeadlessWindow::PressKey(int virtualKey) {
    if (!m_events.RawKey(virtualKey)) KeyIntoFocus(virtualKey);
}

void HeadlessWindow::ResizeTo(int clientWidth, int clientHeight, bool maximized) {
    // The state is brought up to date before the event, so a handler that asks for ClientRect or
    // IsIconic gets the new values.
    m_state->iconic = false;
    m_state->client = {0, 0, clientWidth, clientHeight};
    m_events.RawResize(maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, clientWidth, clientHeight);
}

// The event reports 0 by 0, but the client rectangle is left alone, because Restore reads from it
// the size to return to.
void HeadlessWindow::Minimize() {
    m_state->iconic = true;
    m_events.RawResize(SIZE_MINIMIZED, 0, 0);
}

void HeadlessWindow::Restore() {
    m_state->iconic = false;
    m_events.RawResize(SIZE_RESTORED, m_state->client.right, m_state->client.bottom);
}

void HeadlessWindow::Paint() {
    m_events.RawPaint();
}

void HeadlessWindow::DropFiles(const std::vector<std::string>& paths) {
    if (m_state->acceptsDrops && !LocalFiles(paths).empty()) m_events.RawDrop(LocalFiles(paths));
}

void HeadlessWindow::Focus(int id) {
    if (id < 0) {
        m_backend.SetFocus(nullptr, 0);
    } else {
        m_backend.SetFocus(&m_events, id);
    }
}

ControlState* HeadlessWindow::FocusedControl() {
    const FocusInfo focus = m_backend.Focus();
    if (focus.window != &m_events || focus.controlId == 0) return nullptr;
    const auto it = m_state->controls.find(focus.controlId);
    return it == m_state->controls.end() ? nullptr : &it->second;
}

void HeadlessWindow::KeyIntoFocus(int virtualKey) {
    if (virtualKey == VK_RETURN) {
        TypeIntoFocus("\r\n");
        return;
    }
    ControlState* c = FocusedControl();
    if (c == nullptr || !c->document) return;
    // Copied before the key acts, because a change is found by comparing the bytes afterwards: an
    // arrow that only moves the caret leaves no undo step and no modified flag.
    const ControlState::Undo before{c->text, c->modified, c->aids};
    DocumentKey(*c, virtualKey, m_backend.IsKeyDown(VK_SHIFT), m_backend.EditClipboardState());
    if (c->text != before.bytes) {
        c->undo.push_back(before);
        Modify(m_backend.Focus().controlId, *c, true);
    }
}

// Splits the bytes at each 1A and undoes one step there. In a writable edit, "ab", 1A, "cd" types
// "ab" and undoes it, start becomes 3, and the second pass types "cd"; start is then 6, past the
// size of 5, and the loop ends.
void HeadlessWindow::TypeIntoDocument(int id, ControlState& c, const std::string& bytes) {
    size_t start = 0;
    // After a trailing 1A start equals the size; substr accepts that and gives an empty piece, and
    // the pass ends the loop.
    while (start <= bytes.size()) {
        const size_t undo = std::min(bytes.find('\x1A', start), bytes.size());
        const ControlState::Undo before{c.text, c.modified, c.aids};
        DocumentType(c, std::string_view(bytes).substr(start, undo - start),
                     m_backend.EditClipboardState());
        if (c.text != before.bytes) {
            c.undo.push_back(before);
            Modify(id, c, true);
        }
        if (undo < bytes.size()) Undo(id, c);
        start = undo + 1;
    }
}

// As the window system's edit: the last change taken back, with the flag it had before it;
// a read-only edit takes nothing back.
void HeadlessWindow::Undo(int id, ControlState& c) {
    if (c.readOnly || c.undo.empty()) return;
    const ControlState::Undo step = c.undo.back();
    c.undo.pop_back();
    SetDocumentText(c, step.bytes);
    c.aids = step.aids;
    // The flag goes last, so that a window told of a flip finds the earlier text and aids already
    // back. Nothing is kept for a redo.
    Modify(id, c, step.modified);
}

void HeadlessWindow::TypeIntoFocus(const std::string& bytes) {
    ControlState* c = FocusedControl();
    const int id = m_backend.Focus().controlId;
    if (c != nullptr && c->document) return TypeIntoDocument(id, *c, bytes);
    if (c == nullptr || c->readOnly) return;  // a read-only edit refuses typing
    Modify(id, *c, true);
    const auto len = static_cast<int>(c->text.size());
    // The selection may run backwards or past the text, so its ends are ordered and clamped before
    // replace, which throws on a start beyond the size. With "hello", selStart 4 and selEnd 1,
    // typing "X" replaces bytes 1 to 3, giving "hXo" with the caret at 2.
    const int start = std::clamp(std::min(c->selStart, c->selEnd), 0, len);
    const int end = std::clamp(std::max(c->selStart, c->selEnd), 0, len);
    c->text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), bytes);
    c->selStart = c->selEnd = start + static_cast<int>(bytes.size());
}

const ControlTemplate* HeadlessWindow::Template(int id) const {
    for (const ControlTemplate& c : m_dialog.controls) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// Unknown ids are ignored. Setting a control's text also drops its reading aids, so SetReadingAids
// has to come after it.
void HeadlessWindow::SetText(int id, std::string_view text) {
    if (id == 0) {
        m_state->title = std::string(text);
        return;
    }
    if (auto it = m_state->controls.find(id); it != m_state->controls.end()) {
        // A text set anew is no change of the user's: the flag goes off, undo starts afresh.
        it->second.undo.clear();
        Modify(id, it->second, false);
        it->second.aids = {};
        if (it->second.document) {
            SetDocumentText(it->second, text);
            return;
        }
        it->second.text = std::string(text);
        it->second.selStart = it->second.selEnd = 0;
    }
}

void HeadlessWindow::Modify(int id, ControlState& c, bool modified) {
    // Only a flip raises the event, so a run of typing reports once. The flag is stored first, so
    // a handler that asks IsModified gets the new value, and one that sets the same value again
    // stops here.
    if (c.modified == modified) return;
    c.modified = modified;
    m_events.RawModifiedChanged(id);
}

bool HeadlessWindow::IsModified(int id) const {
    const auto it = m_state->controls.find(id);
    return it != m_state->controls.end() && it->second.modified;
}

void HeadlessWindow::SetModified(int id, bool modified) {
    if (auto it = m_state->controls.find(id); it != m_state->controls.end())
        Modify(id, it->second, modified);
}

void HeadlessWindow::BlankBytes(int id, const std::vector<ByteRange>& ranges) {
    const auto it = m_state->controls.find(id);
    if (it == m_state->controls.end() || !it->second.document || ranges.empty()) return;
    ControlState& c = it->second;
    c.undo.push_back({c.text, c.modified, c.aids});
    BlankDocumentBytes(c, ranges);
    Modify(id, c, true);
}

void HeadlessWindow::SetReadingAids(int id, const ReadingAids& aids) {
    const auto it = m_state->controls.find(id);
    if (it == m_state->controls.end() || !it->second.document) return;
    it->second.aids = aids;
    KeepLineStarts(it->second.aids.submissionEnds, it->second.text);
    KeepLineStarts(it->second.aids.valueLines, it->second.text);
}

ReadingAids HeadlessWindow::GetReadingAids(int id) const {
    const auto it = m_state->controls.find(id);
    return it == m_state->controls.end() ? ReadingAids{} : it->second.aids;
}

ByteRange HeadlessWindow::Selection(int id) const {
    const auto it = m_state->controls.find(id);
    if (it == m_state->controls.end()) return {};
    const ControlState& c = it->second;
    return {std::min(c.selStart, c.selEnd), std::max(c.selStart, c.selEnd)};
}

std::string HeadlessWindow::Text(int id) const {
    if (id == 0) return m_state->title;
    const auto it = m_state->controls.find(id);
    return it == m_state->controls.end() ? std::string() : it->second.text;
}

ControlText HeadlessWindow::ReadText(int id) const {
    if (id == 0) return {m_state->title, 0, {}};
    const auto it = m_state->controls.find(id);
    if (it == m_state->controls.end()) return {};
    const ControlState& c = it->second;
    if (!c.document) return {c.text, 0, {}};
    codec::ReadBack back = c.document->Bytes();
    return {c.text, back.replaced, std::move(back.unheld)};
}

void HeadlessWindow::SetReadOnly(int id, bool readOnly) {
    if (auto it = m_state->controls.find(id); it != m_state->controls.end())
        it->second.readOnly = readOnly;
}

void HeadlessWindow::SetCodePage(int id, int codePage, bool references) {
    if (auto it = m_state->controls.find(id); it != m_state->controls.end() && it->second.document)
        SetDocumentCodePage(it->second, codePage, references);
}

void HeadlessWindow::SetSelection(int id, int start, int end) {
    if (auto it = m_state->controls.find(id); it != m_state->controls.end()) {
        if (it->second.document) {
            SetDocumentSelection(it->second, start, end);
            return;
        }
        // In a text of five bytes, 0 and -1 select everything, while 9 and 2 become 5 and 2: the
        // order is kept, and Selection sorts the ends when asked.
        const auto len = static_cast<int>(it->second.text.size());
        // As the edit does: -1 or a position past the end means the end.
        it->second.selStart = start < 0 || start > len ? len : start;
        it->second.selEnd = end < 0 || end > len ? len : end;
    }
}

void HeadlessWindow::ScrollCaret(int id) {
    if (auto it = m_state->controls.find(id); it != m_state->controls.end()) ++it->second.scrolls;
}

void HeadlessWindow::Move(int id, Rect r, bool) {
    // The client area keeps its size: resizing is the driver's (ResizeTo) alone.
    if (id == 0) m_state->window = r;
    if (auto it = m_state->controls.find(id); it != m_state->controls.end()) it->second.rect = r;
}

Rect HeadlessWindow::ControlRect(int id) const {
    if (id == 0) return m_state->window;
    const auto it = m_state->controls.find(id);
    return it == m_state->controls.end() ? Rect{} : it->second.rect;
}

void HeadlessWindow::SetFocus(int id) {
    if (id == 0 || Template(id) != nullptr) m_backend.SetFocus(&m_events, id);
}

void HeadlessWindow::SetIcon(const IconResource* icon, bool big) {
    (big ? m_state->bigIcon : m_state->smallIcon) = icon;
}

void HeadlessWindow::SetMenuItem(int command, int newCommand, std::string_view text, bool checked,
                                 bool grayed) {
    // An item that gets a new command must not stay under its old one, so that entry goes first;
    // the assignment then creates or replaces the one under newCommand.
    if (command != newCommand) m_state->menu.erase(command);
    m_state->menu[newCommand] = {std::string(text), checked, grayed};
}

std::optional<WindowPeer::MenuItemView> HeadlessWindow::MenuItem(int command) const {
    const auto it = m_state->menu.find(command);
    if (it == m_state->menu.end()) return std::nullopt;
    return MenuItemView{it->second.text, it->second.checked, it->second.grayed};
}

// Nothing to draw on: what is drawn is the recorder's to keep.
void HeadlessWindow::EraseIconBackground() {}

void HeadlessWindow::DrawIcon(int, int, const IconResource*) {}

}  // namespace kowabi::headless
