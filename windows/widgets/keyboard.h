// The keys on the game's buttons: Return presses a button as Space does, and
// letters typed on a button go into the entry box.
#pragma once

#include <QList>

class QLineEdit;
class QWidget;

namespace zentrova {

// Return and keypad Enter press the focused button of `window` exactly as Space
// does. No button becomes the default one: a key on any other control is left alone.
void PressButtonsWithReturn(QWidget& window);

// A letter typed while one of `controls` has the focus goes to the end of
// `entry`, which takes the focus, as if the player had clicked into it first.
void TypeLettersInto(QLineEdit& entry, const QList<QWidget*>& controls);

}  // namespace zentrova
