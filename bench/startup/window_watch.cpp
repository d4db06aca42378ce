/*
 * Finds out from X events when a window of one process is viewable, has the awaited title and is
 * drawn into. The constructor subscribes to the root window; new children of the root are then
 * tracked with their pid and title, which property events refresh. WaitFor feeds queued events to
 * Handle, which calls Evaluate when a change could complete the match. Once Evaluate has set
 * goal.window, Handle looks only for damage to that window. The tracked windows outlast one
 * WaitFor call; the goal does not.
 */
#include "bench/startup/window_watch.h"

#include <poll.h>
#include <xcb/damage.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kowabi::bench {

namespace {
// xcb hands out replies and events that the caller frees.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeDeleter>;

constexpr int kPollMs = 5;  // only bounds how late a deadline or an exit is noticed
}  // namespace

WindowWatch::WindowWatch() {
    int screenNumber = 0;
    conn_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn_)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    // Steps to the screen that the display name selects; it.rem reaches 0 if the server has fewer
    // screens, and ok_ then stays false.
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
    if (it.rem == 0) return;
    root_ = it.data->root;
    netWmName_ = Atom("_NET_WM_NAME");
    netWmPid_ = Atom("_NET_WM_PID");
    utf8_ = Atom("UTF8_STRING");
    // Top-level windows are the root's children: their creation and mapping (and that of
    // the window manager's frames around them) reach us through the root.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked form waits for the server's answer, so a refused subscription shows up here and
    // not later as a stray event.
    Owned<xcb_generic_error_t> error(xcb_request_check(
        conn_, xcb_change_window_attributes_checked(conn_, root_, XCB_CW_EVENT_MASK, &mask)));
    ok_ = error == nullptr && InitDamage();
}

bool WindowWatch::InitDamage() {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn_, &xcb_damage_id);
    if (ext == nullptr || !ext->present) return false;
    // The extension answers only clients that have said which version they speak.
    Owned<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        conn_, xcb_damage_query_version(conn_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    // The server assigns extension event codes when it runs, so the code has to be worked out from
    // first_event for this connection.
    damageNotify_ = static_cast<uint8_t>(ext->first_event + XCB_DAMAGE_NOTIFY);
    return version != nullptr;
}

WindowWatch::~WindowWatch() {
    xcb_disconnect(conn_);
}

int WindowWatch::Fd() const {
    return xcb_get_file_descriptor(conn_);
}

// The 0 passed for only-if-exists makes the server create an atom that no client has used yet. The
// watched program, started later, then gets the same value for that name.
xcb_atom_t WindowWatch::Atom(const char* name) {
    Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Called at creation, normally before the program has set its properties: the pid may then be -1
// and the title empty until Changed fills them in. The damage object is made here, before the
// window is known to be the right one, so that a drawing soon after the match is not missed.
void WindowWatch::Track(xcb_window_t window) {
    // Its own mapping and property changes first, so that what is read next stays current.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(conn_, window, XCB_CW_EVENT_MASK, &mask);
    // Every drawing into it, each reported as it happens.
    xcb_damage_create(conn_, xcb_generate_id(conn_), window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    tracked_.push_back({window, Pid(window), Title(window)});
}

void WindowWatch::Changed(const xcb_property_notify_event_t& e) {
    for (Tracked& t : tracked_) {
        if (t.id != e.window) continue;
        if (e.atom == netWmPid_) t.pid = Pid(t.id);
        // Whichever of the two names changed, both are looked up again, because Title prefers
        // _NET_WM_NAME over the older WM_NAME.
        if (e.atom == netWmName_ || e.atom == XCB_ATOM_WM_NAME) t.title = Title(t.id);
    }
}

// The length 1024 counts 4-byte units, so at most 4096 bytes come back and a longer value is cut.
// A window already gone, a property not set and one of another type all give an empty string.
std::string WindowWatch::Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        conn_, xcb_get_property(conn_, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->type != type) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(bytes, static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

long WindowWatch::Pid(xcb_window_t window) {
    const std::string value = Property(window, netWmPid_, XCB_ATOM_CARDINAL);
    uint32_t pid = 0;
    // A pid is one 32-bit value; anything else, an unset property included, gives -1, which
    // matches no started process.
    if (value.size() != sizeof pid) return -1;
    std::memcpy(&pid, value.data(), sizeof pid);
    return pid;
}

// Windows with override_redirect, such as menus and tooltips, do not count even when mapped.
bool WindowWatch::Viewable(xcb_window_t window) {
    Owned<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, window), nullptr));
    // Viewable: mapped, and so are its ancestors (the window manager's frame).
    return reply && !reply->override_redirect && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::string WindowWatch::Title(xcb_window_t window) {
    std::string name = Property(window, netWmName_, utf8_);
    return name.empty() ? Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : name;
}

// Notes the first viewable window of the process whatever its title, then looks for the titled
// one. If a splash window is up at 40 ms and the titled window at 90 ms, firstViewable stays at 40
// ms and titled becomes 90 ms.
void WindowWatch::Evaluate(Goal& goal) {
    for (const Tracked& t : tracked_) {
        if (t.pid != goal.pid || !Viewable(t.id)) continue;
        const auto now = Clock::now();
        // A default time_point stands for "not yet", here and for painted in WaitFor.
        if (goal.seen.firstViewable == Clock::time_point{}) goal.seen.firstViewable = now;
        if (t.title != goal.title) continue;
        goal.seen.titled = now;
        // From here on Handle ignores everything but damage, so titled and the size are not
        // written again.
        goal.window = t.id;
        Owned<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, t.id), nullptr));
        if (geometry) {
            goal.seen.width = geometry->width;
            goal.seen.height = geometry->height;
        }
        return;
    }
}

void WindowWatch::Handle(const xcb_generic_event_t& event, Goal& goal) {
    // The top bit only marks events sent by another client. Errors of unchecked requests, such as
    // those for a window that has just gone, arrive as type 0 and are passed over.
    const uint8_t type = event.response_type & 0x7f;
    // Tested apart from the switch, since this code is known only at run time and cannot be a case
    // label.
    if (type == damageNotify_) {
        const auto& e = reinterpret_cast<const xcb_damage_notify_event_t&>(event);
        // Drawing before the title matched is not counted: with damage at 50 ms, the match at 60
        // and damage again at 75, painted is 75 ms.
        if (goal.window != XCB_NONE && e.drawable == goal.window) goal.seen.painted = Clock::now();
        return;
    }
    if (goal.window != XCB_NONE) return;  // only the drawing is still awaited
    switch (type) {
        case XCB_CREATE_NOTIFY: {
            const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(event);
            // The window keeps its id when a window manager later moves it into a frame, so it
            // stays tracked although the root is no longer its parent.
            if (e.parent == root_ && !e.override_redirect) Track(e.window);
            Evaluate(goal);
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
            if (e.atom != netWmPid_ && e.atom != netWmName_ && e.atom != XCB_ATOM_WM_NAME) break;
            Changed(e);
            Evaluate(goal);
            break;
        }
        case XCB_MAP_NOTIFY:  // a client, or the frame that makes one viewable
            Evaluate(goal);
            break;
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t gone =
                reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window;
            // The server may use the id again for a new window, which must not inherit this pid
            // and title.
            std::erase_if(tracked_, [gone](const Tracked& t) { return t.id == gone; });
            break;
        }
        default:
            break;
    }
}

// The caller passes a fresh Seen: a painted time left from before would end the wait at the first
// event.
bool WindowWatch::WaitFor(pid_t pid, const std::string& title, Clock::time_point deadline,
                          const std::function<bool()>& keepWaiting, Seen& seen) {
    Goal goal{pid, title, seen};
    while (true) {
        while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(conn_)}) {
            Handle(*event, goal);
            if (seen.painted != Clock::time_point{}) return true;
        }
        // Checked only after the queue is empty, so a drawing that has already arrived counts even
        // if the deadline has passed or the program has ended meanwhile.
        if (xcb_connection_has_error(conn_) || Clock::now() > deadline || !keepWaiting())
            return false;
        pollfd fd{Fd(), POLLIN, 0};
        poll(&fd, 1, kPollMs);
    }
}

}  // namespace kowabi::bench
