// The announcer: a message said by telling a screen reader that the notification came up again.
#include "windows/reader/announcer.h"

#include <QAccessible>

#include "windows/reader/accessibility.h"

namespace zentrova {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setObjectName("Announcer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A point's room, so that a reader that asks where it is gets an answer.
    setGeometry(0, 0, 1, 1);
    lower();
    // Hidden until the first message: shown with its window, a notification
    // without one would be said as an empty "notification".
    hide();
}

void Announcer::say(const QString& message) {
    if (message.isEmpty()) return;
    setAccessibleName(message);
    if (isHidden()) {
        // Showing it tells a reader that it came up.
        show();
    } else {
        // Told as coming up anew, the same message twice too. Hiding and showing the widget would
        // tell the same, at a trip to the X server and a repaint for each message.
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    emit said(message);
}

}  // namespace zentrova
