// Setting _NET_WM_STATE on a window before it is mapped.
#include "windows/x11/x11_window_state.h"

#include <QGuiApplication>
#include <QWidget>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "windows/x11/x11_connection.h"

namespace zentrova {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

void AskToSkipTaskbarAndPager(QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const auto native = static_cast<xcb_window_t>(window.winId());
    const std::array<xcb_atom_t, 2> states{Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    // Qt keeps the states it finds on a window when it maps it, so these stay.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, native, Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

}  // namespace zentrova
