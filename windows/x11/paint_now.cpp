// Painting a window's changes at once, and waiting for the X server to have them.
#include "windows/x11/paint_now.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <cstdlib>

#include "windows/x11/x11_connection.h"

namespace zentrova {

void PaintNow(QWidget& window) {
    // A widget's update() asks its window for this one event; it paints every dirty region.
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    // A round trip: the server answers once it has drawn every request sent before.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace zentrova
