// Building a round: letters, filing found words, slots, and what carries over.
#include <gtest/gtest.h>

#include <cmath>

#include "core/candidates.h"
#include "tests/core/game_fixture.h"

namespace zentrova {
namespace {

using testing::GameFixture;
using testing::Words;

// Builds rounds from small word files and checks what the controls were told and which words were
// filed. Each test calls start first, which writes the files and fixes the seed picks, and then
// BuildRound, which consumes one pick a round. Candidates come in the order of the seed line's
// letters, not of the buttons, and those in the dictionary are filed by column. The last filed
// word stays in the game between rounds, so a test with two rounds depends on what the first one
// left. A column's number is one less than the letters its candidates are drawn from.
constexpr WordColumn kTwo{1}, kThree{2}, kFour{3}, kSix{5};

using RoundBuilder = GameFixture;

TEST_F(RoundBuilder, FirstRoundLogsEveryStepInOrder) {
    start(Words({"at", "tan", "ant", "cat"}), {"cantor", "chairs", "bright"}, {1});
    ASSERT_FALSE(game->BuildRound().has_value());
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Command3.Enabled=1",
                                        // a clean start, whatever was pressed before
                                        "Text1.Text=", "Command2(0).Enabled=1", "Command2(1).Enabled=1",
                                        "Command2(2).Enabled=1", "Command2(3).Enabled=1", "Command2(4).Enabled=1",
                                        "Command2(5).Enabled=1", "Label1.Caption=0",
                                        // pick 1 of 3 takes the order 1 4 6 5 2 3
                                        "Command2(0).Caption=c", "Command2(1).Caption=t", "Command2(2).Caption=r",
                                        "Command2(3).Caption=o", "Command2(4).Caption=a", "Command2(5).Caption=n",
                                        "Label4(1).Create", "Label4(1).Top=600", "Label4(1).Visible=1",   // at
                                        "Label5(1).Create", "Label5(1).Top=600", "Label5(1).Visible=1",   // cat
                                        "Label5(2).Create", "Label5(2).Top=1005", "Label5(2).Visible=1",  // ant
                                        "Label5(3).Create", "Label5(3).Top=1410", "Label5(3).Visible=1",  // tan
                                        "Label11.Caption=", "Timer1.Enabled=1"}));
    EXPECT_EQ(game->FoundWords(kTwo), (std::vector<std::string>{"at"}));
    EXPECT_EQ(game->FoundWords(kThree), (std::vector<std::string>{"cat", "ant", "tan"}));
    // A round lasts two minutes; every other test counts from kRoundSeconds.
    EXPECT_EQ(kRoundSeconds, 120);
    EXPECT_EQ(game->TimeLeft(), kRoundSeconds);
    EXPECT_EQ(game->LastWord(), "tan");
    EXPECT_EQ(source->reseeds, 1);
}

// 3 > 1.5 selects the order 3 1 6 5 4 2, and the distinct letters of "abcdef" show where each
// position went. The dictionary text is a lone CR LF, which holds no word, so nothing is filed.
TEST_F(RoundBuilder, PicksAboveHalfUseTheFirstOrder) {
    start(Words({}), {"aaaaaa", "bbbbbb", "abcdef"}, {3});
    game->BuildRound();
    EXPECT_EQ(controls.letterCaptions, (std::array<std::string, kLetterCount>{"c", "a", "f", "e", "d", "b"}));
}

struct PickCase {
    const char* name;
    double value;  // from the random source
    int line;      // of four
};

class SeedPick : public GameFixture, public ::testing::WithParamInterface<PickCase> {};

// Line n of four takes the values from (n - 1) / 4 up to n / 4.
TEST_P(SeedPick, TakesTheLineTheValueFallsIn) {
    const std::vector<std::string> seeds{"aaaaaa", "bbbbbb", "cccccc", "dddddd"};
    startDrawing(Words({}), seeds, {GetParam().value});
    ASSERT_FALSE(game->BuildRound().has_value());
    const std::string letter = seeds[static_cast<std::size_t>(GetParam().line - 1)].substr(0, 1);
    EXPECT_EQ(controls.letterCaptions,
              (std::array<std::string, kLetterCount>{letter, letter, letter, letter, letter, letter}));
}

INSTANTIATE_TEST_SUITE_P(Values, SeedPick,
                         ::testing::Values(PickCase{"Zero", 0.0, 1},
                                           PickCase{"JustBelowAQuarter", std::nextafter(0.25, 0.0), 1},
                                           PickCase{"AQuarter", 0.25, 2}, PickCase{"AHalf", 0.5, 3},
                                           PickCase{"JustBelowOne", std::nextafter(1.0, 0.0), 4},
                                           // A source that breaks its promise and gives 1 itself
                                           // (std::uniform_real_distribution may) still picks a line.
                                           PickCase{"One", 1.0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The seed word is the position tuple (1,2,3,4,5,6), the first of the longest list.
TEST_F(RoundBuilder, SeedWordItselfIsFiledFirstInItsColumn) {
    start(Words({"planet", "plant", "plane", "lane"}), {"planet"});
    game->BuildRound();
    ASSERT_FALSE(game->FoundWords(kSix).empty());
    EXPECT_EQ(game->FoundWords(kSix).front(), "planet");
}

struct RepeatCase {
    std::string seed;
    std::vector<std::string> filed;
};

class RepeatedLetters : public GameFixture, public ::testing::WithParamInterface<RepeatCase> {};

// With "ab" and "ba" in the dictionary, an entry is skipped only when it equals
// the word filed just before it.
TEST_P(RepeatedLetters, SkipOnlyTheWordFiledJustBefore) {
    // Both words have two letters and the seeds have no empty positions, so the longer lists
    // cannot file them again and disturb the expected order.
    start(Words({"ab", "ba"}), {GetParam().seed});
    game->BuildRound();
    EXPECT_EQ(game->FoundWords(kTwo), GetParam().filed);
}

// The seed doubles as the test's name, so each must be unique and made of letters and digits only,
// as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, RepeatedLetters,
                         ::testing::Values(
                             // (1,3) ab, (2,3) ab, (3,1) ba, (3,2) ba
                             RepeatCase{"aabxyz", {"ab", "ba"}},
                             // ab ab ba ba ba ab: the last ab follows a ba
                             RepeatCase{"aabaxy", {"ab", "ba", "ab"}}),
                         [](const auto& info) { return info.param.seed; });

// Capital letters of a seed line stay capitals: on the buttons and in the filed words.
TEST_F(RoundBuilder, CapitalsOfTheSeedLineStayOnTheButtonsAndInTheFiledWords) {
    // One seed means pick 1 > 0.5, so the letters p l a N E T go out in the order 3 1 6 5 4 2.
    start(Words({"net"}), {"plaNET"});
    game->BuildRound();
    EXPECT_EQ(controls.letterCaptions, (std::array<std::string, kLetterCount>{"a", "p", "T", "E", "N", "l"}));
    EXPECT_EQ(game->FoundWords(kThree), (std::vector<std::string>{"NET"}));
    EXPECT_EQ(game->LastWord(), "NET");
}

// The lookup ignores letter case, the comparison with LastWord does not.
TEST_F(RoundBuilder, LastWordSkipsOnlyTheSameLetterCase) {
    // The first round leaves "ta" as the last word. The second finds "TA" in the dictionary and
    // files it, because the two differ in case.
    start(Words({"ta"}), {"taxyzw", "TAxyzw"}, {1, 2});
    game->BuildRound();
    game->BuildRound();
    EXPECT_EQ(game->FoundWords(kTwo), (std::vector<std::string>{"TA"}));
}

// The same seed is drawn twice. Its only word equals the one left by the first round, so the
// second round files nothing and the last word stays as it was.
TEST_F(RoundBuilder, LastWordCarriesOverIntoTheNextRound) {
    start(Words({"ta"}), {"taxyzw"}, {1, 1});
    game->BuildRound();
    EXPECT_EQ(game->FoundWords(kTwo), (std::vector<std::string>{"ta"}));
    game->BuildRound();
    EXPECT_TRUE(game->FoundWords(kTwo).empty());
    EXPECT_EQ(game->LastWord(), "ta");
}

TEST_F(RoundBuilder, NextRoundDestroysTheOldSlotsAndResetsTheScore) {
    start(Words({"at", "ta", "cat", "act"}), {"cattle", "active"}, {1, 2});
    game->BuildRound();
    controls.type("cat");
    game->Command3Click();
    ASSERT_GT(game->Score(), 0);
    controls.takeLog();
    game->BuildRound();
    const auto log = controls.takeLog();
    // ENTER enabled, the entry emptied and six letters live come first.
    const std::vector<std::string> destroyed(log.begin() + 8, log.begin() + 12);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Label4(1).Destroy", "Label4(2).Destroy", "Label5(1).Destroy",
                                                   "Label5(2).Destroy"}));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(controls.score, "0");
    EXPECT_EQ(game->FoundWords(kThree), (std::vector<std::string>{"act", "cat"}));
    EXPECT_EQ(controls.slots[kThree.index()].size(), 3u);  // the template and two slots
}

TEST_F(RoundBuilder, ShortAndLongSeedLines) {
    // Pick 1 of 2 is not above half and takes the order 1 4 6 5 2 3; pick 2 takes the other.
    start(Words({"cat", "at"}), {"cat", "catapults"}, {1, 2});
    game->BuildRound();
    EXPECT_EQ(controls.letterCaptions, (std::array<std::string, kLetterCount>{"c", "", "", "", "a", "t"}));
    // Candidates using the empty positions are shorter than their list's length
    // and are still filed in that list's column.
    EXPECT_EQ(game->FoundWords(kTwo), (std::vector<std::string>{"at"}));
    ASSERT_FALSE(game->FoundWords(kFour).empty());
    // Positions (1,2,3,4) spell "cat" with an empty fourth letter. The three-letter list ended on
    // "at", so "cat" is no repeat and is filed.
    EXPECT_EQ(game->FoundWords(kFour).front(), "cat");

    game->BuildRound();  // only the first six characters count
    // "catapults" is cut to c a t a p u before the buttons are arranged.
    EXPECT_EQ(controls.letterCaptions, (std::array<std::string, kLetterCount>{"t", "c", "u", "p", "a", "a"}));
}

TEST_F(RoundBuilder, TheEmptyWordIsFiledWhenTheDictionaryHoldsAnEmptyLine) {
    // The two CR LF pairs in a row are what make the empty word present in the text. Later empty
    // candidates repeat the one just filed and are skipped.
    start("\r\nab\r\n\r\n", {"ab"});
    game->BuildRound();
    // (1,2) ab, then (3,4) is empty: filed, since it differs from "ab".
    EXPECT_EQ(game->FoundWords(kTwo), (std::vector<std::string>{"ab", ""}));
}

TEST_F(RoundBuilder, TheEmptyWordEqualsAnEmptyLastWord) {
    // A new game's last word is empty, and so is each candidate of an empty seed line, so they are
    // skipped from the first one on.
    start("\r\n\r\n", {""});
    game->BuildRound();
    for (const WordColumn column : kWordColumns) EXPECT_EQ(game->FoundCount(column), 0);
}

TEST_F(RoundBuilder, EveryWordGetsASlotBeyondTwentyOne) {
    // Six distinct letters give 30 different pairs, and the dictionary holds them all, so none is
    // skipped as a repeat.
    const auto pairs = BuildCandidates({"a", "b", "c", "d", "e", "f"})[0];
    start(Words(pairs), {"abcdef"});
    game->BuildRound();
    EXPECT_EQ(game->FoundCount(kTwo), 30);
    EXPECT_EQ(controls.slots[kTwo.index()].at(30).top, 195 + 30 * 405);
}

TEST_F(RoundBuilder, TheTimeShownStaysUntilTheFirstTick) {
    start(Words({"at"}), {"attack"}, {1, 1});
    game->BuildRound();
    EXPECT_EQ(controls.time, "");
    game->Timer1Timer();
    game->Timer1Timer();
    game->BuildRound();
    EXPECT_EQ(controls.time, std::to_string(kRoundSeconds - 2));
    EXPECT_EQ(game->TimeLeft(), kRoundSeconds);
    EXPECT_TRUE(controls.countdownEnabled);
}

TEST_F(RoundBuilder, ASeedFileThatVanishedIsReported) {
    start(Words({"at"}), {"attack"});
    // The file is removed after loading has succeeded, so the error can only come from the round
    // reading the seed file again.
    std::filesystem::remove(folder.path() / "words2");
    const auto error = game->BuildRound();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file, folder.path() / "words2");
}

}  // namespace
}  // namespace zentrova
