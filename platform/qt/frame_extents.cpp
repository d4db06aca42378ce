/*
 * Asks an X11 window manager for a window's frame before the window is shown, and polls for the
 * answer. The entry function first checks that the session is X11 and that the root window lists
 * the request as supported, then sends the request and reads the answer back as a property of the
 * window. Whatever fails on the way, or takes too long, ends as nullopt.
 */
#include "platform/qt/frame_extents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace kowabi::qt {

namespace {
// Long enough for a busy window manager, short enough that one that never answers costs
// little: the frame then comes off once the window is up.
constexpr auto kPatience = std::chrono::milliseconds(100);
constexpr auto kPoll = std::chrono::microseconds(500);

// xcb replies are allocated with malloc, so the owner must release them with free, not delete.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
Owned<Reply> Own(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// The 1 asks only for an atom that already exists: a name nobody has interned gives XCB_ATOM_NONE,
// as does a failed reply.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const auto reply =
        Own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

bool Supports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t what) {
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || what == XCB_ATOM_NONE) return false;
    // The length counts 32-bit units, so up to 4096 atoms are read; the value length below is in
    // bytes, hence the division by 4.
    const auto reply = Own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == what) return true;
    }
    return false;
}

// _NET_FRAME_EXTENTS of the window, once the window manager has set it.
std::optional<QMargins> Extents(xcb_connection_t* c, xcb_window_t window, xcb_atom_t extents) {
    const auto reply = Own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Four 32-bit values make 16 bytes; a property not set yet has format 0 and ends here.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // Values 1, 2, 24, 3 become QMargins(1, 24, 2, 3), as QMargins takes left, top, right, bottom.
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                    static_cast<int>(v[3]));
}
}  // namespace

std::optional<QMargins> FrameExtentsBeforeShow(QWidget& window) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    // Tested before winId() below, so that no native window is made when nobody would answer.
    if (extents == XCB_ATOM_NONE || !Supports(c, root, request)) return std::nullopt;
    // The window manager decides the frame from the window's type and hints, which Qt sets as
    // it makes the native window.
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // Goes to the root window, where the window manager listens; the message itself names the
    // window asked about.
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // Looks at least once, then about every half millisecond until the deadline.
    do {
        if (std::optional<QMargins> frame = Extents(c, id, extents)) return frame;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

}  // namespace kowabi::qt
