// The game state of the main window and its handlers: building and playing a round.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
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

// What ENTER made of the entry, for the window to tell the player.
struct WordResult {
    enum class Kind {
        Empty,         // nothing was entered
        Found,         // it filled slots that were still empty
        AlreadyFound,  // its slots were all filled before
        NotInRound,    // no slot holds it
        ExtraWord,     // an accepted word that takes no slot: it scores, and shows nowhere
    };
    Kind kind = Kind::Empty;
    std::string word;         // the entry as it was taken
    std::int32_t points = 0;  // what it added to the score
};

// What a slot shows: nothing yet, the word the player found, or the word shown at the end.
enum class SlotState { Blank, Found, Revealed };

class Game {
public:
    Game(std::filesystem::path appDir, WordFiles wordFiles, GameControls& controls, UniformSource& random,
         WavePlayer play);

    // The window's events. Timer2Timer reports a seed-word file that can no
    // longer be read; the window then ends the game.
    void Command1Click();                        // New Game
    std::optional<WordFileError> Timer2Timer();  // deferred start
    void Command2Click(int index);               // a letter button
    WordResult Command3Click();                  // ENTER
    void Timer1Timer();                          // countdown tick
    // Backspace, wherever the focus is: the entry's last letter taken back,
    // and the letter button that gave it live again.
    void BackspaceKey();

    std::optional<WordFileError> BuildRound();

    const std::vector<std::string>& FoundWords(WordColumn column) const;
    int FoundCount(WordColumn column) const;
    // What slot i of a column shows; i counts from 0, as in FoundWords.
    SlotState SlotShows(WordColumn column, int i) const;
    // The round's slots in all columns, and those the player filled.
    int WordCount() const;
    int WordsFound() const;
    const std::string& LastWord() const { return LastWord_; }
    std::int32_t Score() const { return Score_; }
    std::int32_t TimeLeft() const { return TimeLeft_; }
    std::int32_t SeedCount() const { return wordFiles_.SeedCount; }
    const Dictionary& dictionary() const { return wordFiles_.dictionary; }

private:
    std::int32_t PickSeedLine();
    void PlaceLetters(const std::array<std::string, kLetterCount>& letters, std::int32_t pick);
    void FileWord(WordColumn column, const std::string& word);
    void ScoreAcceptedWord(WordResult& result);
    bool LettersSpell(const std::string& word) const;

    std::filesystem::path appDir_;
    WordFiles wordFiles_;
    GameControls& controls_;
    UniformSource& random_;
    WavePlayer play_;

    std::array<std::vector<std::string>, kColumnCount> FoundWords_;
    std::array<std::vector<SlotState>, kColumnCount> Shown_;  // beside FoundWords_, slot for slot
    // The letter buttons pressed since the last ENTER, in turn, with the place in the
    // entry of the letter each put there.
    struct Press {
        int button;
        std::size_t at;
    };
    std::vector<Press> Pressed_;
    std::set<std::string> AcceptedFound_;  // the accepted words scored this round
    std::string LastWord_;
    std::int32_t Score_ = 0;
    std::int32_t TimeLeft_ = 0;
};

// Which letter position (1 to 6) goes on each letter button for this pick.
std::array<int, kLetterCount> ButtonOrder(std::int32_t pick, std::int32_t seedCount);

}  // namespace zentrova
