// The X server connection Qt holds, for the calls Qt has none for.
#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace zentrova {

// Null where the windows are not on an X server: the offscreen platform answers as X11 too,
// without a connection.
inline xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace zentrova
