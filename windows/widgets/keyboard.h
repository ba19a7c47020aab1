// The keys on the game's controls: Return presses a button as Space does,
// letters typed on a button go into the entry box as the buttons show them, and
// Backspace takes a letter back from any of them.
#pragma once

#include <QList>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace zentrova {

// Return and keypad Enter press the focused button of `window` exactly as Space
// does. No button becomes the default one: a key on any other control is left alone.
void PressButtonsWithReturn(QWidget& window);

// A letter typed while one of `controls` has the focus goes to the end of
// `entry`, which takes the focus, as if the player had clicked into it first.
void TypeLettersInto(QLineEdit& entry, const QList<QWidget*>& controls);

// A letter typed into `entry` that one of `letters` shows in the other case goes
// in as that button shows it; any other key is left to the box.
void TypeAsOnTheButtons(QLineEdit& entry, const QList<QAbstractButton*>& letters);

// Backspace, without a modifier, on any of `controls` (the entry box among them)
// calls `takeBack` in place of what the control would do with it.
void BackspaceEverywhere(QWidget& window, const QList<QWidget*>& controls, std::function<void()> takeBack);

}  // namespace zentrova
