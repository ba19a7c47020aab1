// The round builder and the handlers of a round.
#include "core/game.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/app_files.h"
#include "core/candidates.h"

namespace zentrova {
namespace {

// The gap between two slots of a column, in twips.
constexpr int kSlotGap = 30;

// Callers pass 0 or more; a negative value would wrap to a huge index.
std::size_t At(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// The path, the word files and the player are moved in, but controls and random are kept as
// references, so both must outlive the Game. No round exists until BuildRound runs.
Game::Game(std::filesystem::path appDir, WordFiles wordFiles, GameControls& controls, UniformSource& random,
           WavePlayer play)
    : appDir_(std::move(appDir)),
      wordFiles_(std::move(wordFiles)),
      controls_(controls),
      random_(random),
      play_(std::move(play)) {}

const std::vector<std::string>& Game::FoundWords(WordColumn column) const { return FoundWords_[column.index()]; }

// Also the number of the column's last slot, since word i of FoundWords sits in slot i + 1 and
// element 0 is the template.
int Game::FoundCount(WordColumn column) const { return static_cast<int>(FoundWords(column).size()); }

SlotState Game::SlotShows(WordColumn column, int i) const { return Shown_[column.index()].at(At(i)); }

int Game::WordCount() const {
    int count = 0;
    for (const WordColumn column : kWordColumns) count += FoundCount(column);
    return count;
}

int Game::WordsFound() const {
    int found = 0;
    for (const auto& shown : Shown_)
        found += static_cast<int>(std::count(shown.begin(), shown.end(), SlotState::Found));
    return found;
}

// Each entry is a 1-based letter position, listed by button. With 5 seed lines, pick 3 gives 6 > 5
// and the first order; pick 2 gives 4, which is not above 5, and the second. Doubling in 64 bits
// keeps a large pick from overflowing.
std::array<int, kLetterCount> ButtonOrder(std::int32_t pick, std::int32_t seedCount) {
    // pick > seedCount * 0.5, without floating point.
    if (2 * static_cast<std::int64_t>(pick) > seedCount) return {3, 1, 6, 5, 4, 2};
    return {1, 4, 6, 5, 2, 3};
}

// Scales r from [0, 1) to a line from 1 to SeedCount: with 5 lines, r = 0.5 gives floor(2.5) + 1 =
// 3.
std::int32_t Game::PickSeedLine() {
    random_.reseed();
    const double r = random_.next();
    const auto line = static_cast<std::int32_t>(std::floor(r * SeedCount())) + 1;
    // A source that gives 1 itself (std::uniform_real_distribution may) would pick a line past the last.
    return std::min(line, SeedCount());
}

// For the seed line planet and the order 3, 1, 6, 5, 4, 2 the buttons read a, p, t, e, n, l.
void Game::PlaceLetters(const std::array<std::string, kLetterCount>& letters, std::int32_t pick) {
    const auto order = ButtonOrder(pick, SeedCount());
    for (int button = 0; button < kLetterCount; ++button) {
        controls_.setLetterCaption(button, letters[At(order[At(button)] - 1)]);
    }
}

void Game::FileWord(WordColumn column, const std::string& word) {
    auto& words = FoundWords_[column.index()];
    const int previous = static_cast<int>(words.size());
    const int slot = previous + 1;
    words.push_back(word);
    Shown_[column.index()].push_back(SlotState::Blank);
    controls_.createSlot(column, slot);
    controls_.setSlotTop(column, slot,
                         controls_.slotTop(column, previous) + controls_.slotHeight(column, previous) + kSlotGap);
    controls_.setSlotVisible(column, slot, true);
    LastWord_ = word;
}

std::optional<WordFileError> Game::BuildRound() {
    controls_.setEnterEnabled(true);
    // Letters pressed after the last round ended are not carried into this one.
    controls_.setEntryText("");
    for (int button = 0; button < kLetterCount; ++button) controls_.setLetterEnabled(button, true);
    Pressed_.clear();
    for (const WordColumn column : kWordColumns) {
        for (int slot = 1; slot <= FoundCount(column); ++slot) controls_.destroySlot(column, slot);
    }
    for (auto& words : FoundWords_) words.clear();
    for (auto& shown : Shown_) shown.clear();
    AcceptedFound_.clear();
    Score_ = 0;
    controls_.setScoreCaption(std::to_string(Score_));

    const std::int32_t pick = PickSeedLine();
    auto seedLine = ReadSeedLine(appDir_, pick);
    if (auto* error = std::get_if<WordFileError>(&seedLine)) return *error;
    const std::string& line = std::get<std::string>(seedLine);

    std::array<std::string, kLetterCount> letters;
    for (std::size_t i = 0; i < letters.size() && i < line.size(); ++i) letters[i] = line.substr(i, 1);
    PlaceLetters(letters, pick);

    // Strings are made only for the words filed.
    const CandidateLists candidates(letters);
    for (const WordColumn column : kWordColumns) {
        for (const Candidate& candidate : candidates.list(column)) {
            if (dictionary().IsDictionaryWord(candidate.text(), candidate.key) && candidate.text() != LastWord_) {
                FileWord(column, std::string(candidate.text()));
            }
        }
    }

    controls_.setStatusCaption("");
    TimeLeft_ = kRoundSeconds;
    controls_.setCountdownEnabled(true);
    return std::nullopt;
}

void Game::Command1Click() {
    controls_.setStatusCaption("Loading Words . . .");
    controls_.setDeferredStartEnabled(true);
    play_(AppFilePath(appDir_, AppFile::NewGameSound));
}

std::optional<WordFileError> Game::Timer2Timer() {
    auto error = BuildRound();
    // Switched off after a failed build too, so one request leads to one attempt.
    controls_.setDeferredStartEnabled(false);
    return error;
}

void Game::Command2Click(int index) {
    if (index < 0 || index >= kLetterCount) return;
    const std::string entry = controls_.entryText();
    const std::string letter = controls_.letterCaption(index);
    controls_.setEntryText(entry + letter);
    controls_.setLetterEnabled(index, false);
    if (!letter.empty()) Pressed_.push_back({.button = index, .at = entry.size()});
    play_(AppFilePath(appDir_, AppFile::LetterSound));
}

// A word scores for the slots it fills, not again for slots it filled before:
// re-entering one word would otherwise reach any score.
WordResult Game::Command3Click() {
    for (int button = 0; button < kLetterCount; ++button) controls_.setLetterEnabled(button, true);
    Pressed_.clear();
    WordResult result{.kind = WordResult::Kind::Empty, .word = controls_.entryText(), .points = 0};
    if (result.word.empty()) return result;
    result.kind = WordResult::Kind::NotInRound;
    for (const WordColumn column : kWordColumns) {
        const auto& words = FoundWords(column);
        auto& shown = Shown_[column.index()];
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] != result.word) continue;
            if (shown[i] != SlotState::Blank) {
                if (result.kind == WordResult::Kind::NotInRound) result.kind = WordResult::Kind::AlreadyFound;
                continue;
            }
            shown[i] = SlotState::Found;
            result.kind = WordResult::Kind::Found;
            result.points += column.points();
            controls_.setSlotCaption(column, static_cast<int>(i) + 1, words[i]);
            controls_.beep();
            Score_ += column.points();
            controls_.setScoreCaption(std::to_string(Score_));
        }
    }
    if (result.kind == WordResult::Kind::NotInRound) ScoreAcceptedWord(result);
    controls_.setEntryText("");
    return result;
}

// An accepted word scores as a word of its length does, once a round, where the round's
// letters spell it: it fills no slot, so it is told and beeped, never shown.
void Game::ScoreAcceptedWord(WordResult& result) {
    const std::string& word = result.word;
    if (word.size() < kWordColumns.front().wordLength() || word.size() > kWordColumns.back().wordLength()) return;
    if (!wordFiles_.accepted.IsAcceptedWord(word) || !LettersSpell(word)) return;
    if (!AcceptedFound_.insert(word).second) {
        result.kind = WordResult::Kind::AlreadyFound;
        return;
    }
    const WordColumn column{static_cast<int>(word.size()) - 1};
    result.kind = WordResult::Kind::ExtraWord;
    result.points = column.points();
    controls_.beep();
    Score_ += column.points();
    controls_.setScoreCaption(std::to_string(Score_));
}

// Whether the letter buttons, each used once, spell `word` as their captions stand.
bool Game::LettersSpell(const std::string& word) const {
    std::array<bool, kLetterCount> used{};
    for (const char letter : word) {
        bool placed = false;
        for (int button = 0; button < kLetterCount && !placed; ++button) {
            const auto at = static_cast<std::size_t>(button);
            if (used[at] || controls_.letterCaption(button) != std::string(1, letter)) continue;
            used[at] = true;
            placed = true;
        }
        if (!placed) return false;
    }
    return true;
}

// The letter goes back to the button that put it there; a typed letter
// dimmed no button and frees none.
void Game::BackspaceKey() {
    std::string entry = controls_.entryText();
    if (entry.empty()) return;
    const std::string letter = entry.substr(entry.size() - 1);
    entry.pop_back();
    controls_.setEntryText(entry);
    // The button's letter at that place, unless the player has edited the box since.
    const auto pressed = std::find_if(Pressed_.begin(), Pressed_.end(), [&](const Press& press) {
        return press.at == entry.size() && controls_.letterCaption(press.button) == letter;
    });
    if (pressed == Pressed_.end()) return;
    controls_.setLetterEnabled(pressed->button, true);
    Pressed_.erase(pressed);
}

void Game::Timer1Timer() {
    --TimeLeft_;
    controls_.setTimeCaption(std::to_string(TimeLeft_));
    if (TimeLeft_ >= 1) return;
    controls_.setCountdownEnabled(false);
    controls_.beep();
    // The words found keep their look; the others are shown as given to the player.
    for (const WordColumn column : kWordColumns) {
        const auto& words = FoundWords(column);
        auto& shown = Shown_[column.index()];
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (shown[i] != SlotState::Blank) continue;
            shown[i] = SlotState::Revealed;
            controls_.revealSlot(column, static_cast<int>(i) + 1, words[i]);
        }
    }
    controls_.setEnterEnabled(false);
}

}  // namespace zentrova
