#include "bench/startup/window_watch.h"

#include <poll.h>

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
    for (int i = 0; i < screenNumber && it.rem > 0; ++i) xcb_screen_next(&it);
    if (it.rem == 0) return;
    root_ = it.data->root;
    netWmName_ = Atom("_NET_WM_NAME");
    netWmPid_ = Atom("_NET_WM_PID");
    utf8_ = Atom("UTF8_STRING");
    // Top-level windows are the root's children: their creation and mapping (and that of
    // the window manager's frames around them) reach us through the root.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    Owned<xcb_generic_error_t> error(xcb_request_check(
        conn_, xcb_change_window_attributes_checked(conn_, root_, XCB_CW_EVENT_MASK, &mask)));
    ok_ = error == nullptr;
}

WindowWatch::~WindowWatch() {
    xcb_disconnect(conn_);
}

int WindowWatch::Fd() const {
    return xcb_get_file_descriptor(conn_);
}

xcb_atom_t WindowWatch::Atom(const char* name) {
    Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void WindowWatch::Track(xcb_window_t window) {
    if (std::find(tracked_.begin(), tracked_.end(), window) != tracked_.end()) return;
    // Its own mapping and title changes; whatever happened before this is read by Check.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(conn_, window, XCB_CW_EVENT_MASK, &mask);
    tracked_.push_back(window);
}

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
    if (value.size() != sizeof pid) return -1;
    std::memcpy(&pid, value.data(), sizeof pid);
    return pid;
}

bool WindowWatch::Viewable(xcb_window_t window) {
    Owned<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, window), nullptr));
    // Viewable: mapped, and so are its ancestors (the window manager's frame).
    return reply && !reply->override_redirect && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

void WindowWatch::Check(xcb_window_t window, pid_t pid, const std::string& title, Seen& seen,
                        bool& found) {
    if (Pid(window) != pid || !Viewable(window)) return;
    const auto now = Clock::now();
    if (seen.firstViewable == Clock::time_point{}) seen.firstViewable = now;
    std::string name = Property(window, netWmName_, utf8_);
    if (name.empty()) name = Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    if (name != title) return;
    seen.titled = now;
    Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window), nullptr));
    if (geometry) {
        seen.width = geometry->width;
        seen.height = geometry->height;
    }
    found = true;
}

void WindowWatch::CheckAll(pid_t pid, const std::string& title, Seen& seen, bool& found) {
    for (xcb_window_t w : tracked_) {
        if (!found) Check(w, pid, title, seen, found);
    }
}

bool WindowWatch::WaitFor(pid_t pid, const std::string& title, Clock::time_point deadline,
                          const std::function<bool()>& keepWaiting, Seen& seen) {
    bool found = false;
    while (!found) {
        while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(conn_)}) {
            switch (event->response_type & 0x7f) {
                case XCB_CREATE_NOTIFY: {
                    const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                    if (e->parent == root_ && !e->override_redirect) Track(e->window);
                    CheckAll(pid, title, seen, found);
                    break;
                }
                case XCB_MAP_NOTIFY:  // a client or the frame that makes it viewable
                case XCB_PROPERTY_NOTIFY:
                    CheckAll(pid, title, seen, found);
                    break;
                case XCB_DESTROY_NOTIFY: {
                    const auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event.get());
                    std::erase(tracked_, e->window);
                    break;
                }
                default:
                    break;
            }
            if (found) return true;
        }
        if (xcb_connection_has_error(conn_) || Clock::now() > deadline || !keepWaiting())
            return false;
        pollfd fd{Fd(), POLLIN, 0};
        poll(&fd, 1, kPollMs);
    }
    return true;
}

}  // namespace kowabi::bench
