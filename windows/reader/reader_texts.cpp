// The words a reader hears beside a round's results.
#include "windows/reader/reader_texts.h"

#include <QWidget>

#include "windows/reader/announcer.h"
#include "windows/widgets/game_text.h"

namespace zentrova {

// Builds the spoken sentences as plain strings, and says some of them through the Announcer
// belonging to the given window. Each Tell function hands its sentence to Say, which looks the
// announcer up anew every time and stays silent when there is none.
QString LetterPressedText(const QString& letter, const QString& word) { return letter + ", the word so far: " + word; }

QString EntryBoxDescription(bool empty) { return empty ? QStringLiteral("Empty") : QString(); }

QString ReturnInBoxText() { return QStringLiteral("Return does not send the word. Press ENTER to send it."); }

QString NothingEnteredText() { return QStringLiteral("Nothing to send: the word is empty."); }

QString AboutText(const QString& productLine, const QString& homePage) {
    return productLine + ". Home page " + homePage;
}

namespace {

void Say(QWidget& window, const QString& message) {
    if (auto* announcer = window.findChild<Announcer*>("Announcer", Qt::FindDirectChildrenOnly)) {
        announcer->say(message);
    }
}

}  // namespace

void TellLetterPressed(QWidget& window, const std::string& before, const std::string& after) {
    // A letter goes on at the word's end.
    if (after.size() <= before.size() || after.compare(0, before.size(), before) != 0) return;
    // The check above has shown `before` to be a prefix, so the cut leaves just what was added:
    // "p" to "pl" says "l, the word so far: pl".
    Say(window, LetterPressedText(Latin1(after.substr(before.size())), Latin1(after)));
}

void TellNothingEntered(QWidget& window) { Say(window, NothingEnteredText()); }

void TellReturnInBox(QWidget& window) { Say(window, ReturnInBoxText()); }

}  // namespace zentrova
