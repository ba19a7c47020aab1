// What a screen reader is told of a round: what a sighted child sees happen.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace zentrova {

class Announcer;
class Game;
class GameControls;

// The messages, one for each thing the screen shows.
QString WordResultText(const QString& entry, std::int32_t points);  // "house, 1000 points" or "hsoe, not found"
QString RoundStartText(const QStringList& letters, int words);
QString SecondsLeftText(std::int32_t seconds);
QString RoundEndText(std::int32_t score);

// The seconds left at which the last seconds are told.
inline constexpr std::int32_t kLastSeconds = 10;

// Puts what the game has just shown into words, from what the game and its
// controls hold after each handler; the game itself knows nothing of it.
class RoundCommentary {
public:
    explicit RoundCommentary(Announcer& announcer) : announcer_(announcer) {}

    // After ENTER took `entry` (the entry box before the handler) and the score rose by `points`.
    void wordEntered(const std::string& entry, std::int32_t points);
    // After the deferred start built a round.
    void roundStarted(const Game& game, const GameControls& controls);
    // After a countdown tick.
    void ticked(const Game& game);

private:
    Announcer& announcer_;
};

}  // namespace zentrova
