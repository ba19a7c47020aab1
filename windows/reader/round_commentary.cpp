// The round's messages and when they are said.
#include "windows/reader/round_commentary.h"

#include "core/game.h"
#include "core/game_controls.h"
#include "windows/reader/announcer.h"
#include "windows/widgets/game_text.h"

namespace zentrova {
namespace {

QString Count(int n, const char* one, const char* many) {
    return QString("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

QString WordResultText(const QString& entry, std::int32_t points) {
    if (points <= 0) return entry + ", not found";
    return entry + ", " + Count(points, "point", "points");
}

QString RoundStartText(const QStringList& letters, int words) {
    return "New round. Letters " + letters.join(", ") + ". " + Count(words, "word", "words") + " to find.";
}

QString SecondsLeftText(std::int32_t seconds) { return Count(seconds, "second", "seconds") + " left"; }

QString RoundEndText(std::int32_t score) {
    return QString("Time is up. Your score: %1. Every word is shown.").arg(score);
}

void RoundCommentary::wordEntered(const std::string& entry, std::int32_t points) {
    // An empty entry changes nothing on the screen but the letter buttons.
    if (entry.empty()) return;
    announcer_.say(WordResultText(Latin1(entry), points));
}

void RoundCommentary::roundStarted(const Game& game, const GameControls& controls) {
    QStringList letters;
    for (int button = 0; button < kLetterCount; ++button) letters << Latin1(controls.letterCaption(button));
    int words = 0;
    for (const WordColumn column : kWordColumns) words += game.FoundCount(column);
    announcer_.say(RoundStartText(letters, words));
}

void RoundCommentary::ticked(const Game& game) {
    if (game.TimeLeft() == kLastSeconds) announcer_.say(SecondsLeftText(kLastSeconds));
    if (game.TimeLeft() == 0) announcer_.say(RoundEndText(game.Score()));
}

}  // namespace zentrova
