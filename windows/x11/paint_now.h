// Putting what a window has been told to show on the screen now, before the thread is held.
#pragma once

#include <QWidget>

namespace zentrova {

// Paints what has changed in `window` since its last paint and, on X11, waits until the X
// server has it: a sound that holds the thread next is heard with the change in sight.
// Only painting: no timer, no input and no other event is handled meanwhile.
void PaintNow(QWidget& window);

}  // namespace zentrova
