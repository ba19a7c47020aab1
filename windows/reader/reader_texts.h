// What a screen reader is told beside a round's results: the letter pressed, the entry box's
// keys, an ENTER that sent nothing, and the About window's text.
#pragma once

#include <QString>

#include <string>

class QWidget;

namespace zentrova {

// After a letter button put `letter` into the box, which now holds `word`: "p, the word so far: pl".
QString LetterPressedText(const QString& letter, const QString& word);

// The entry box's description: said when it takes the focus, or when it is emptied there.
QString EntryBoxDescription(bool empty);

// Return in the entry box: the word is sent with ENTER alone.
QString ReturnInBoxText();

// ENTER with the box empty.
QString NothingEnteredText();

// About's text as one line: the product, its version and notice, and the home page.
QString AboutText(const QString& productLine, const QString& homePage);

// Said through the announcer of `window`, the main window, after its handlers:
// a letter button took the box from `before` to `after` (nothing when it did not change it).
void TellLetterPressed(QWidget& window, const std::string& before, const std::string& after);
void TellNothingEntered(QWidget& window);
void TellReturnInBox(QWidget& window);

}  // namespace zentrova
