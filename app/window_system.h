// The window system the game runs on: X11 wherever an X display exists.
#pragma once

#include <QByteArray>

#include <optional>

namespace zentrova {

// A program places its own windows on X11 but not on Wayland, where the
// compositor does, and the game's windows stand where their layout puts them.
// So under a Wayland session the game runs on XWayland when an X display
// exists (DISPLAY is set), and natively on Wayland only without one.
// `display` and `requested` are the values of DISPLAY and QT_QPA_PLATFORM; the
// result is the platform list to give Qt, or nothing to leave Qt's own choice.
std::optional<QByteArray> PlatformFor(const QByteArray& display, const QByteArray& requested);

// Applies PlatformFor to the environment; call it before the QApplication is made.
void ChooseWindowSystem();

}  // namespace zentrova
