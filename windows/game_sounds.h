// How the main window plays its sounds: to their end, and the beep without waiting.
#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <utility>

#include "core/game.h"

namespace zentrova {

// Plays a sound to its end while `work` runs on the calling thread; returns when both are done.
using WavePlayerWhile = std::function<void(const std::filesystem::path& waveFile, const std::function<void()>& work)>;

struct GameSounds {
    // A player alone plays every sound to its end and leaves the beep silent (the tests do).
    template <typename Player>
    requires std::convertible_to<Player, WavePlayer> GameSounds(Player toTheEnd, WavePlayer withoutWaiting = {},
                                                                WavePlayerWhile toTheEndWhile = {})
        : play(std::move(toTheEnd)),
          playWithoutWaiting(std::move(withoutWaiting)),
          playWhile(std::move(toTheEndWhile)) {}

    WavePlayer play;                // returns when the sound has ended (Roll)
    WavePlayer playWithoutWaiting;  // returns at once; none, and the beep is silent
    WavePlayerWhile playWhile;      // RollWhile; none, and the work is done before `play`
};

}  // namespace zentrova
