// The round's messages and when they are told.
#include "windows/reader/round_commentary.h"

#include "core/game_controls.h"
#include "windows/reader/announcer.h"
#include "windows/widgets/fitted_caption.h"
#include "windows/widgets/game_text.h"

namespace zentrova {
namespace {

// Turns a round's state into sentences and sends them out: tell() puts a message on the label and
// speaks the same words, while a round's opening is spoken only. The text functions depend on
// their arguments alone; RoundCommentary reads the game after each handler and picks among them.
QString Count(int n, const char* one, const char* many) {
    return QString("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

QString WordResultText(WordResult::Kind kind, const QString& word, std::int32_t points) {
    switch (kind) {
        case WordResult::Kind::Found:
            return word + ", " + Count(points, "point", "points");
        case WordResult::Kind::AlreadyFound:
            return word + ", already found";
        case WordResult::Kind::NotInRound:
            return word + ", not found in this round";
        case WordResult::Kind::ExtraWord:
            return word + ", " + Count(points, "point", "points") + ", a bonus word";
        // Falls out to the empty string below; wordEntered returns before asking for this kind.
        case WordResult::Kind::Empty:
            break;
    }
    return {};
}

QString EveryWordFoundText() { return "You found every word!"; }

QString RoundStartText(const QStringList& letters, int words) {
    return "New round. Letters " + letters.join(", ") + ". " + Count(words, "word", "words") + " to find.";
}

QString SecondsLeftText(std::int32_t seconds) { return Count(seconds, "second", "seconds") + " left"; }

QString RoundEndText(std::int32_t score, int found, int words) {
    // The test on `words` keeps a round without words from counting as complete: 5 of 5 gives "You
    // found all 5 words.", 0 of 0 gives "You found 0 of 0 words."
    const QString findings = found == words && words > 0
                                 ? QString("You found all %1.").arg(Count(words, "word", "words"))
                                 : QString("You found %1 of %2.").arg(found).arg(Count(words, "word", "words"));
    return QString("Time is up. Your score: %1. ").arg(score) + findings;
}

RoundCommentary::RoundCommentary(Announcer& announcer, QLabel& messageLine)
    : announcer_(announcer), messageLine_(messageLine) {
    clear();
}

void RoundCommentary::tell(const QString& message) {
    ShowFitted(messageLine_, message);
    messageLine_.show();
    announcer_.say(message);
}

void RoundCommentary::clear() {
    messageLine_.hide();
    messageLine_.clear();
}

void RoundCommentary::newGameChosen() { clear(); }

void RoundCommentary::wordEntered(const WordResult& result, const Game& game) {
    // An empty entry changes nothing on the screen but the letter buttons.
    if (result.kind == WordResult::Kind::Empty) return;
    QString message = WordResultText(result.kind, Latin1(result.word), result.points);
    // Tied to a Found answer, so repeating a word after the last one was found does not announce
    // completion again.
    if (result.kind == WordResult::Kind::Found && game.WordsFound() == game.WordCount()) {
        message += ". " + EveryWordFoundText();
    }
    tell(message);
}

void RoundCommentary::roundStarted(const Game& game, const GameControls& controls) {
    // The start comes later than the New Game press that cleared the line, so a message told in
    // between goes here.
    clear();
    QStringList letters;
    for (int button = 0; button < kLetterCount; ++button) letters << Latin1(controls.letterCaption(button));
    // The letters and the slots are there to see; a reader hears them.
    announcer_.say(RoundStartText(letters, game.WordCount()));
}

void RoundCommentary::ticked(const Game& game) {
    // Equality makes this a single message as the countdown passes 10, provided that a call sees
    // that value; a tick that jumped from 11 to 9 would tell nothing.
    if (game.TimeLeft() == kLastSeconds) tell(SecondsLeftText(kLastSeconds));
    if (game.TimeLeft() == 0) tell(RoundEndText(game.Score(), game.WordsFound(), game.WordCount()));
}

}  // namespace zentrova
