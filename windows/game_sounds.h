// How the main window plays its sounds: to their end, and the beep without waiting.
#pragma once

#include <concepts>
#include <utility>

#include "game.h"

namespace zentrova {

struct GameSounds {
    // A player alone plays every sound to its end and leaves the beep silent (the tests do).
    template <typename Player>
    requires std::convertible_to<Player, WavePlayer> GameSounds(Player toTheEnd, WavePlayer withoutWaiting = {})
        : play(std::move(toTheEnd)), playWithoutWaiting(std::move(withoutWaiting)) {}

    WavePlayer play;                // returns when the sound has ended (Roll)
    WavePlayer playWithoutWaiting;  // returns at once; none, and the beep is silent
};

}  // namespace zentrova
