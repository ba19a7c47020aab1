// The announcer as a screen reader meets it: a notification named by its message, holding
// the message as a line of text for the braille display.
#pragma once

#include <QAccessibleWidget>

namespace zentrova {

class Announcer;

// Orca speaks a notification's name when it comes up, and puts on its braille
// line the texts of the labels inside it that its name does not already hold.
// The one label inside holds the message with a blank after it: it has no
// name, so it is not spoken a second time, and the blank keeps its text out of
// the notification's name.
class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* announcer);
    ~AnnouncerAccessible() override;

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QAccessible::Id brailleLine_;
};

// The text on the braille line for `message`.
QString BrailleLineText(const QString& message);

}  // namespace zentrova
