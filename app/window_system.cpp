// Choosing X11 or Wayland before Qt starts.
#include "app/window_system.h"

#include <QtGlobal>

namespace zentrova {

std::optional<QByteArray> PlatformFor(const QByteArray& display, const QByteArray& requested) {
    // Another platform asked for by name (offscreen, vnc, xcb) stands.
    if (!requested.isEmpty() && !requested.startsWith("wayland")) return std::nullopt;
    if (display.isEmpty()) return std::nullopt;
    // Wayland stays the fallback for an X display that cannot be reached.
    return QByteArray("xcb;wayland");
}

void ChooseWindowSystem() {
    if (const auto platform = PlatformFor(qgetenv("DISPLAY"), qgetenv("QT_QPA_PLATFORM"))) {
        qputenv("QT_QPA_PLATFORM", *platform);
    }
}

}  // namespace zentrova
