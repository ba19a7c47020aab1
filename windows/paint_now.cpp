// Painting a window's changes at once, and waiting for the X server to have them.
#include "paint_now.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace zentrova {

void PaintNow(QWidget& window) {
    // A widget's update() asks its window for this one event; it paints every dirty region.
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers as X11 too, without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    // A round trip: the server answers once it has drawn every request sent before.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace zentrova
