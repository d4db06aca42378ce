#pragma once

// Watches an X display for a program's top-level window to be viewable with a given title and
// then drawn into. It listens to the server's events (creation, mapping, property changes and,
// through the DAMAGE extension, drawing) rather than polling window lists, so each moment is
// seen within one event's delivery.

#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kowabi::bench {

class WindowWatch {
  public:
    using Clock = std::chrono::steady_clock;

    // Connects to $DISPLAY and listens from here on, so that a program started afterwards
    // creates no window unseen. ok() is false when the display cannot be opened or lacks the
    // DAMAGE extension.
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool ok() const { return ok_; }
    // The connection's socket, to be closed in a started program.
    int Fd() const;

    struct Seen {
        Clock::time_point firstViewable{};  // the process's first viewable top-level window
        Clock::time_point titled{};         // a viewable one with the title
        Clock::time_point painted{};        // the first drawing into it from then on
        int width = 0;                      // of the titled one
        int height = 0;
    };
    // Handles events until the titled window of process pid has been drawn into; false at the
    // deadline or as soon as keepWaiting says no.
    bool WaitFor(pid_t pid, const std::string& title, Clock::time_point deadline,
                 const std::function<bool()>& keepWaiting, Seen& seen);

  private:
    struct Goal {
        pid_t pid;
        const std::string& title;
        Seen& seen;
        xcb_window_t window = XCB_NONE;  // the titled one, once seen
    };
    // A top-level window with what it last said of itself; asked once, then kept up to date
    // from its property changes, so that the server is asked little while the program starts.
    struct Tracked {
        xcb_window_t id;
        long pid;
        std::string title;
    };
    void Handle(const xcb_generic_event_t& event, Goal& goal);
    void Track(xcb_window_t window);
    void Changed(const xcb_property_notify_event_t& e);
    // Looks at the goal's process's windows as they are now.
    void Evaluate(Goal& goal);
    std::string Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type);
    std::string Title(xcb_window_t window);
    long Pid(xcb_window_t window);
    bool Viewable(xcb_window_t window);
    xcb_atom_t Atom(const char* name);
    bool InitDamage();

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmName_ = 0;
    xcb_atom_t netWmPid_ = 0;
    xcb_atom_t utf8_ = 0;
    uint8_t damageNotify_ = 0;  // the DAMAGE extension's event code
    std::vector<Tracked> tracked_;
    bool ok_ = false;
};

}  // namespace kowabi::bench
