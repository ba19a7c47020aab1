// The game state of the main window and its handlers: building and playing a round.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_controls.h"
#include "core/uniform_source.h"
#include "core/word_column.h"
#include "core/word_files.h"

namespace zentrova {

// Plays one wave file to its end, silently skipping one that cannot be played.
using WavePlayer = std::function<void(const std::filesystem::path& waveFile)>;

inline constexpr std::int32_t kRoundSeconds = 120;

class Game {
public:
    Game(std::filesystem::path appDir, WordFiles wordFiles, GameControls& controls, UniformSource& random,
         WavePlayer play);

    // The window's events. Timer2Timer reports a seed-word file that can no
    // longer be read; the window then ends the game.
    void Command1Click();                        // New Game
    std::optional<WordFileError> Timer2Timer();  // deferred start
    void Command2Click(int index);               // a letter button
    void Command3Click();                        // ENTER
    void Timer1Timer();                          // countdown tick

    std::optional<WordFileError> BuildRound();

    const std::vector<std::string>& FoundWords(WordColumn column) const;
    int FoundCount(WordColumn column) const;
    const std::string& LastWord() const { return LastWord_; }
    std::int32_t Score() const { return Score_; }
    std::int32_t TimeLeft() const { return TimeLeft_; }
    std::int32_t SeedCount() const { return wordFiles_.SeedCount; }
    const Dictionary& dictionary() const { return wordFiles_.dictionary; }

private:
    std::int32_t PickSeedLine();
    void PlaceLetters(const std::array<std::string, kLetterCount>& letters, std::int32_t pick);
    void FileWord(WordColumn column, const std::string& word);

    std::filesystem::path appDir_;
    WordFiles wordFiles_;
    GameControls& controls_;
    UniformSource& random_;
    WavePlayer play_;

    std::array<std::vector<std::string>, kColumnCount> FoundWords_;
    std::string LastWord_;
    std::int32_t Score_ = 0;
    std::int32_t TimeLeft_ = 0;
};

// Which letter position (1 to 6) goes on each letter button for this pick.
std::array<int, kLetterCount> ButtonOrder(std::int32_t pick, std::int32_t seedCount);

}  // namespace zentrova
