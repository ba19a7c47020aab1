// Keeping the main window at its design size.
#pragma once

class QWidget;

namespace zentrova {

// Fixes `window` at its present size: dragging an edge, the window manager's
// Size command and resize requests change nothing; moving, minimising and
// closing are left as they are.
void InstallSizeLock(QWidget& window);

}  // namespace zentrova
