/*
 * Turns backend events into messages, and messages into calls on the peer. Most Raw events go
 * through SendMessage, which records the message and hands it to WindowProc; there a message map
 * entry takes it, else a plain command is offered to the application, else DefWindowProc does the
 * default work. A window and its controls share one peer and differ by id, with 0 for the window
 * itself. Attach has to come first: without a handle the text, size and focus calls change no
 * window and give empty or zero results.
 */
#include "platform/wnd.h"

#include "platform/drop_files.h"
#include "platform/win_app.h"

using kowabi::CurrentBackend;

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

// m_hWnd points into this very object, so a CWnd must stay where it is while attached. Each
// control also keeps a pointer to its entry in the template, which therefore has to outlive the
// control.
void CWnd::Attach(kowabi::WindowPeer* peer, const kowabi::DialogTemplate& dialog,
                  const kowabi::MenuTemplate* menu) {
    m_handle = {peer, 0, this};
    m_hWnd = &m_handle;
    for (const kowabi::ControlTemplate& c : dialog.controls) {
        auto control = std::make_unique<CWnd>();
        control->m_handle = {peer, c.id, control.get()};
        control->m_hWnd = &control->m_handle;
        control->m_pControl = &c;
        // A repeated id replaces the earlier CWnd, so among several controls with one id
        // GetDlgItem finds the last in the template.
        m_controls[c.id] = std::move(control);
    }
    if (menu != nullptr) m_menu = std::make_unique<CMenu>(peer, *menu);
}

// Destroys the control and menu objects, so pointers got earlier from GetDlgItem or GetMenu end
// here. With m_hWnd null, later calls fall into their no-window branches.
void CWnd::Detach() {
    m_controls.clear();
    m_menu.reset();
    m_hWnd = nullptr;
    m_handle = {};
}

void CWnd::SetWindowText(LPCTSTR text) {
    if (m_hWnd) m_hWnd->peer->SetText(m_hWnd->id, text ? text : "");
}

void CWnd::GetWindowText(CString& text) const {
    text = m_hWnd ? CString(m_hWnd->peer->Text(m_hWnd->id)) : CString();
}

// Takes text and unheld characters from a single ReadText, so both describe the same state. The
// list is cleared first, which leaves no old entries when there is no window.
void CWnd::GetWindowText(CString& text, kowabi::UnheldCharacters& unheld) const {
    unheld.clear();
    if (m_hWnd == nullptr) {
        text = CString();
        return;
    }
    const kowabi::ControlText read = m_hWnd->peer->ReadText(m_hWnd->id);
    text = CString(read.text);
    unheld = read.unheld;
}

// Fetches the whole text just to measure it; no length is kept between calls.
int CWnd::GetWindowTextLength() const {
    return m_hWnd ? static_cast<int>(m_hWnd->peer->Text(m_hWnd->id).size()) : 0;
}

CWnd* CWnd::GetDlgItem(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second.get();
}

int CWnd::GetDlgCtrlID() const {
    return m_hWnd ? m_hWnd->id : 0;
}

// The peer is asked without an id, so a control answers for its top-level window, not for itself.
// IsIconic does the same.
BOOL CWnd::IsWindowVisible() const {
    return m_hWnd && m_hWnd->peer->IsVisible() ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const {
    return m_hWnd && m_hWnd->peer->IsIconic() ? TRUE : FALSE;
}

void CWnd::GetClientRect(RECT* rect) const {
    *rect = RECT{};
    if (!m_hWnd) return;
    kowabi::Rect r;
    if (m_hWnd->id == 0) {
        r = m_hWnd->peer->ClientRect();
    } else {
        const kowabi::Rect c = m_hWnd->peer->ControlRect(m_hWnd->id);
        // Shifts the control to the origin: edges 10, 20, 110, 50 become 0, 0, 100, 30.
        r = {0, 0, c.right - c.left, c.bottom - c.top};
    }
    *rect = RECT{r.left, r.top, r.right, r.bottom};
}

// Answers for top-level windows; a control gets the empty rectangle.
void CWnd::GetWindowRect(RECT* rect) const {
    *rect = RECT{};
    if (!m_hWnd || m_hWnd->id != 0) return;
    const kowabi::Rect r = m_hWnd->peer->ControlRect(0);
    *rect = RECT{r.left, r.top, r.right, r.bottom};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (m_hWnd) m_hWnd->peer->Move(m_hWnd->id, {x, y, x + width, y + height}, repaint != FALSE);
}

CMenu* CWnd::GetMenu() const {
    return m_menu.get();
}

// The old focus is read before the peer moves it, or the caller would get the new one back.
CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    if (m_hWnd) m_hWnd->peer->SetFocus(m_hWnd->id);
    return previous;
}

// The cast relies on the focused window being a CWnd. A focused control whose id has no CWnd gives
// null.
CWnd* CWnd::GetFocus() {
    const kowabi::FocusInfo focus = CurrentBackend().Focus();
    if (focus.window == nullptr) return nullptr;
    auto* window = static_cast<CWnd*>(focus.window);
    return focus.controlId == 0 ? window : window->GetDlgItem(focus.controlId);
}

// Sent as a message so that a message map entry can step in; the default processing returns the
// icon that was set before.
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

void CWnd::DragAcceptFiles(BOOL accept) {
    if (m_hWnd) m_hWnd->peer->AcceptDrops(accept != FALSE);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    const char* title = caption ? caption : AfxGetAppName();
    return CurrentBackend().MessageBox(Peer(), text ? text : "", title, type);
}

// Handlers may send further messages to the same window, so the outer message is put back
// afterwards and Default still sees the right one. That write touches the object after the handler
// returns, so a handler must not destroy its own window.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const CurrentMessage saved = m_current;
    m_current = {message, wParam, lParam};
    const LRESULT result = WindowProc(message, wParam, lParam);
    m_current = saved;
    return result;
}

// The first map entry found ends the search, whatever its result. The application is asked only
// for commands with a zero high word, and default processing comes last.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A command's entry is found by its id and notification code together.
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) | (HIWORD(wParam) << 16) : 0;
    if (const AFX_MSGMAP_ENTRY* e = FindEntry(message, id))
        return e->pfnThunk(this, wParam, lParam);
    // A command nobody in the window handles goes on to the application; notifications stay.
    if (message == WM_COMMAND && HIWORD(wParam) == 0) {
        if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(id)) return 0;
    }
    return DefWindowProc(message, wParam, lParam);
}

// Replays the recorded message with its original parameters, so a handler that alters its own
// arguments does not change what happens here. It is meant to be called while SendMessage is
// running.
LRESULT CWnd::Default() {
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    if (m_hWnd->id != 0) return DefControlProc(message, wParam, lParam);
    switch (message) {
        case WM_SYSCOMMAND:
            // The low four bits are masked off before comparing, so 0xF063 counts as SC_CLOSE too.
            // WM_CLOSE has no default action below; closing is up to its handler.
            if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(WM_CLOSE);
            return 0;
        case WM_SETTEXT:
            m_hWnd->peer->SetText(0, reinterpret_cast<const char*>(lParam));
            return TRUE;
        // Slot 1 holds the big icon and slot 0 the small one; the old icon is saved before the
        // slot is overwritten.
        case WM_SETICON: {
            const bool big = wParam == ICON_BIG;
            HICON previous = m_icons[big ? 1 : 0];
            m_icons[big ? 1 : 0] = reinterpret_cast<HICON>(lParam);
            m_hWnd->peer->SetIcon(m_icons[big ? 1 : 0], big);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_ICONERASEBKGND:
            m_hWnd->peer->EraseIconBackground();
            return TRUE;
        default:
            return 0;  // painting, sizing and the rest need nothing more of the class library
    }
}

// Reached from DefWindowProc, which has already made sure that m_hWnd is set and the id is not 0.
LRESULT CWnd::DefControlProc(UINT message, WPARAM wParam, LPARAM lParam) {
    kowabi::WindowPeer* peer = m_hWnd->peer;
    const int id = m_hWnd->id;
    switch (message) {
        case WM_SETTEXT:
            peer->SetText(id, reinterpret_cast<const char*>(lParam));
            return TRUE;
        case EM_SETREADONLY:
            peer->SetReadOnly(id, wParam != 0);
            return TRUE;
        case EM_SETCODEPAGE:
            peer->SetCodePage(id, static_cast<int>(wParam), lParam != 0);
            return TRUE;
        case EM_SETSEL:
            peer->SetSelection(id, static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case EM_GETSEL: {
            const kowabi::ByteRange selection = peer->Selection(id);
            // Either pointer may be null. The full offsets go out through them, while the packed
            // result keeps 16 bits of each: a start of 70000 reads 4464 there.
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(selection.start);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(selection.end);
            return static_cast<LRESULT>((selection.end & 0xFFFF) << 16 |
                                        (selection.start & 0xFFFF));
        }
        case EM_SCROLLCARET:
            peer->ScrollCaret(id);
            return TRUE;
        case EM_GETMODIFY:
            return peer->IsModified(id) ? TRUE : FALSE;
        case EM_SETMODIFY:
            peer->SetModified(id, wParam != 0);
            return 0;
        case EM_BLANKBYTES:
            // lParam is used as a pointer straight away, so the sender must pass a live object of
            // the expected type. The reading aids messages need the same.
            peer->BlankBytes(id, *reinterpret_cast<const std::vector<kowabi::ByteRange>*>(lParam));
            return TRUE;
        case EM_SETREADINGAIDS:
            peer->SetReadingAids(id, *reinterpret_cast<const kowabi::ReadingAids*>(lParam));
            return TRUE;
        case EM_GETREADINGAIDS:
            *reinterpret_cast<kowabi::ReadingAids*>(lParam) = peer->GetReadingAids(id);
            return TRUE;
        default:
            return 0;
    }
}

// The arguments are ignored here and in the three handlers below, since Default uses the recorded
// message.
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnClose() {
    Default();
}

void CWnd::RawCommand(int id) {
    SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
}

bool CWnd::RawKey(int) {
    return false;
}

// Goes by way of WM_SYSCOMMAND, so an OnSysCommand handler sees the request before WM_CLOSE is
// sent.
void CWnd::RawCloseRequest() {
    SendMessage(WM_SYSCOMMAND, SC_CLOSE);
}

// Width and height share lParam, 16 bits each: 800 by 600 gives 0x02580320.
void CWnd::RawResize(unsigned sizeKind, int clientWidth, int clientHeight) {
    SendMessage(WM_SIZE, sizeKind,
                MAKELPARAM(static_cast<UINT>(clientWidth), static_cast<UINT>(clientHeight)));
}

// The nonzero high word keeps this from passing as a menu command: id 1000 gives 0x040003E8, which
// WindowProc does not offer to the application.
void CWnd::RawModifiedChanged(int id) {
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), EN_MODIFYCHANGE));
}

void CWnd::RawPaint() {
    SendMessage(WM_PAINT);
}

void CWnd::RawDrop(std::vector<std::string> paths) {
    // The handler owns the list until it calls DragFinish, as with the system's drop handles.
    auto* drop = new kowabi::DropList{std::move(paths)};
    // Without a handler nobody would call DragFinish, so the list is released here instead of
    // being sent.
    if (FindEntry(WM_DROPFILES, 0) == nullptr) {
        DragFinish(drop);
        return;
    }
    SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
}

int GetSystemMetrics(int index) {
    return CurrentBackend().SystemMetric(index);
}

// 0xFF80 is -128 as a short, so a test for a negative value and a test of bit 0x8000 both see the
// key as down.
short GetKeyState(int virtualKey) {
    // Down: the high-order bit set, so the high byte reads 0xFF.
    return CurrentBackend().IsKeyDown(virtualKey) ? static_cast<short>(0xFF80) : 0;
}
