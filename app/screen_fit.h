// The scale of the game's windows, settled before Qt starts, so that the main window fits the screen.
#pragma once

#include <QSize>

#include <optional>

namespace zentrova {

// The main window at scale 1, in device-independent pixels: its inner area, with room
// for the menu bar (18 high) and for a window manager's edges and title bar (GNOME's is 37).
inline constexpr QSize kMainWindowRoom{781 + 8, 540 + 20 + 37};

// What the desktop offers a window.
struct DesktopRoom {
    QSize workArea;          // the screen less its panels, in device pixels
    double screenScale = 1;  // the scale Qt takes from the desktop (Xft.dpi / 96)
    double requested = 1;    // QT_SCALE_FACTOR, which Qt multiplies with it
};

// Where `window` would not fit the work area at the desktop's scale (requested ×
// screen scale), the QT_SCALE_FACTOR that brings it to the largest quarter step
// below that does fit, never below 1; nothing where it fits as it is.
std::optional<double> FittingScaleFactor(const DesktopRoom& room, QSize window = kMainWindowRoom);

// Asks the X server that Qt is to use for its work area (_NET_WORKAREA) and its
// Xft.dpi, and sets QT_SCALE_FACTOR where FittingScaleFactor says. Nothing on another
// platform, or where the screens are given scales of their own (QT_SCREEN_SCALE_FACTORS).
// Call after ChooseWindowSystem and before the QApplication is made.
void FitScaleToTheScreen();

}  // namespace zentrova
