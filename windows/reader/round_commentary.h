// What the player is told of a round, on the screen and by a screen reader alike.
#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "core/game.h"

namespace zentrova {

class Announcer;
class GameControls;

// The messages, the one source of the round's words. An answer to ENTER:
// "house, 1000 points", "house, already found", "hsoe, not found in this round".
QString WordResultText(WordResult::Kind kind, const QString& word, std::int32_t points);
QString EveryWordFoundText();  // after the answer that found the round's last word
QString RoundStartText(const QStringList& letters, int words);
QString SecondsLeftText(std::int32_t seconds);
QString RoundEndText(std::int32_t score, int found, int words);

// The seconds left at which the last seconds are told.
inline constexpr std::int32_t kLastSeconds = 10;

// Puts what the game has just done into words, from what the game and its
// controls hold after each handler, and shows them on the message line and
// says them to a screen reader; the game itself knows nothing of it.
class RoundCommentary {
public:
    // `messageLine` shows each answer until the next answer or the next round.
    RoundCommentary(Announcer& announcer, QLabel& messageLine);

    // When New Game is pressed: the last round's message goes.
    void newGameChosen();
    // After ENTER gave `result`.
    void wordEntered(const WordResult& result, const Game& game);
    // After the deferred start built a round.
    void roundStarted(const Game& game, const GameControls& controls);
    // After a countdown tick.
    void ticked(const Game& game);

private:
    void tell(const QString& message);
    void clear();

    Announcer& announcer_;
    QLabel& messageLine_;
};

}  // namespace zentrova
