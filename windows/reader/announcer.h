// The game's voice for a screen reader: a notification that the screen does not show.
#pragma once

#include <QString>
#include <QWidget>

namespace zentrova {

// A screen reader (Orca, through AT-SPI) speaks a notification when it comes
// up, wherever the keyboard focus is. Each message brings this one up anew
// with the message as its name; it draws nothing, takes no focus and no
// click, and lies under every other control of its parent. The message is
// also its one line of text, which Orca puts on the braille display.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void say(const QString& message);

signals:
    // Each message as it is said.
    void said(const QString& message);
};

}  // namespace zentrova
