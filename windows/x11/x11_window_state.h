// Window states that only the X window system lets a program ask for.
#pragma once

class QWidget;

namespace zentrova {

// Asks the window manager and the taskbars to leave `window` out of the
// taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER). Call it
// before the window is first shown; on other window systems it does nothing.
void AskToSkipTaskbarAndPager(QWidget& window);

}  // namespace zentrova
