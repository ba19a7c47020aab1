// The announcer: a message said by hiding and showing the notification again.
#include "announcer.h"

#include "accessibility.h"

namespace zentrova {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setObjectName("Announcer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A point's room, so that a reader that asks where it is gets an answer.
    setGeometry(0, 0, 1, 1);
    lower();
    hide();
}

void Announcer::say(const QString& message) {
    if (message.isEmpty()) return;
    // Down first, so that the same message twice comes up twice.
    hide();
    setAccessibleName(message);
    show();
    lower();
    emit said(message);
}

}  // namespace zentrova
