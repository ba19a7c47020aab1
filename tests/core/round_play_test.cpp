// Playing a round: New Game, letter presses, ENTER, the countdown and the reveal.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/game_fixture.h"

namespace zentrova {
namespace {

using testing::GameFixture;
using testing::Words;

constexpr WordColumn kTwo{1}, kThree{2}, kFive{4};

// A game of its own, from the window's load.
using FromIdle = GameFixture;

// "cantor" on the buttons c t r o a n; the dictionary files at | cat ant tan | coat | actor | cantor,
// a word in every column.
class RoundPlay : public GameFixture {
protected:
    void SetUp() override {
        start(Words({"at", "cat", "ant", "tan", "coat", "actor", "cantor"}), {"cantor", "chairs", "bright"}, {1, 1});
        game->Command1Click();
        game->Timer2Timer();
        controls.takeLog();
        played.clear();
    }
    void press(const std::string& letters) {
        for (char letter : letters) {
            const auto button =
                std::find(controls.letterCaptions.begin(), controls.letterCaptions.end(), std::string(1, letter));
            ASSERT_NE(button, controls.letterCaptions.end()) << letter;
            game->Command2Click(static_cast<int>(button - controls.letterCaptions.begin()));
        }
    }
};

TEST_F(FromIdle, NewGameShowsTheStatusArmsTheDeferralThenPlays) {
    start(Words({"at"}), {"attack"});
    game->Command1Click();
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Label11.Caption=Loading Words . . .", "Timer2.Enabled=1"}));
    EXPECT_EQ(played, (std::vector<std::filesystem::path>{folder.path() / "audio" / "new.wav"}));
    EXPECT_EQ(controls.slots[0].size(), 1u);  // nothing is built before the tick

    game->Timer2Timer();
    const auto log = controls.takeLog();
    EXPECT_EQ(log.front(), "Command3.Enabled=1");
    EXPECT_EQ(log.back(), "Timer2.Enabled=0");
    EXPECT_EQ(log[log.size() - 2], "Timer1.Enabled=1");
}

// The sound comes last: it holds up everything until it ends, so the status line is set first.
TEST_F(FromIdle, NewGamePlaysItsSoundAfterTheStatusAndTheDeferral) {
    start(Words({"at"}), {"attack"});
    soundsInLog = true;
    game->Command1Click();
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Label11.Caption=Loading Words . . .", "Timer2.Enabled=1", "Play new.wav"}));
}

TEST_F(FromIdle, IdleLetterButtonsAddNothingButStillDisableAndSound) {
    start(Words({"at"}), {"attack"});
    game->Command2Click(3);
    EXPECT_EQ(controls.takeLog(), (std::vector<std::string>{"Text1.Text=", "Command2(3).Enabled=0"}));
    EXPECT_EQ(played, (std::vector<std::filesystem::path>{folder.path() / "audio" / "alphabets.wav"}));
}

TEST_F(RoundPlay, ALetterPressAppendsItsCaptionDisablesItAndSounds) {
    game->Command2Click(0);
    game->Command2Click(4);
    EXPECT_EQ(controls.takeLog(), (std::vector<std::string>{"Text1.Text=c", "Command2(0).Enabled=0", "Text1.Text=ca",
                                                            "Command2(4).Enabled=0"}));
    EXPECT_EQ(played.size(), 2u);
    EXPECT_EQ(played.back(), folder.path() / "audio" / "alphabets.wav");
}

TEST_F(RoundPlay, ALetterPressSoundsAfterTheEntryAndTheButtonChange) {
    soundsInLog = true;
    game->Command2Click(0);
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Text1.Text=c", "Command2(0).Enabled=0", "Play alphabets.wav"}));
}

TEST_F(RoundPlay, ACorrectEntryFillsItsSlotBeepsAndScores) {
    press("cat");
    controls.takeLog();
    game->Command3Click();
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Command2(0).Enabled=1", "Command2(1).Enabled=1", "Command2(2).Enabled=1",
                                        "Command2(3).Enabled=1", "Command2(4).Enabled=1", "Command2(5).Enabled=1",
                                        "Label5(1).Caption=cat", "Beep", "Label1.Caption=200", "Text1.Text="}));
    EXPECT_EQ(game->Score(), 200);
}

struct EntryCase {
    std::string name;
    std::string typed;
    std::int32_t score;
    int beeps;
};

class Entries : public RoundPlay, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entries, ScoreAsTheFiledWordsSay) {
    controls.type(GetParam().typed);
    game->Command3Click();
    EXPECT_EQ(game->Score(), GetParam().score);
    EXPECT_EQ(controls.beeps, GetParam().beeps);
    EXPECT_EQ(controls.entryText(), "");
    EXPECT_TRUE(std::all_of(controls.letterEnabled.begin(), controls.letterEnabled.end(), [](bool on) { return on; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, Entries,
                         ::testing::Values(
                             // Each column's points.
                             EntryCase{"TypedTwoLetters", "at", 100, 1}, EntryCase{"TypedThreeLetters", "ant", 200, 1},
                             EntryCase{"TypedFourLetters", "coat", 500, 1},
                             EntryCase{"TypedFiveLetters", "actor", 1000, 1},
                             EntryCase{"TypedSixLetters", "cantor", 2500, 1},
                             // What scores nothing.
                             EntryCase{"WrongWord", "rat", 0, 0}, EntryCase{"CaseCounts", "Cat", 0, 0},
                             EntryCase{"Empty", "", 0, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RoundPlay, AnEmptyEntryOnlyReenablesTheLetters) {
    game->Command3Click();
    const auto log = controls.takeLog();
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.back(), "Command2(5).Enabled=1");
}

TEST_F(RoundPlay, ReenteringAShownWordScoresAgain) {
    for (int i = 0; i < 3; ++i) {
        controls.type("tan");
        game->Command3Click();
    }
    EXPECT_EQ(game->Score(), 600);
    EXPECT_EQ(controls.beeps, 3);
    EXPECT_EQ(controls.score, "600");
}

// The score is 32-bit: 33 entries of "actor" pass the 16-bit limit of 32767.
TEST_F(RoundPlay, TheScoreGoesOnPast32767) {
    for (int i = 0; i < 33; ++i) {
        controls.type("actor");
        game->Command3Click();
    }
    EXPECT_EQ(game->Score(), 33000);
    EXPECT_EQ(controls.score, "33000");
}

TEST_F(FromIdle, AWordFiledTwiceScoresTwiceForOneEntry) {
    start(Words({"ab", "ba"}), {"aabaxy"});
    game->BuildRound();
    controls.type("ab");
    game->Command3Click();
    EXPECT_EQ(game->Score(), 200);
    EXPECT_EQ(controls.beeps, 2);
    EXPECT_EQ(slotWords(kTwo), (std::vector<std::string>{"ab", "", "ab"}));
}

TEST_F(RoundPlay, TheCountdownShowsASecondLessFirstAnd0LastThenReveals) {
    game->Timer1Timer();
    EXPECT_EQ(controls.time, std::to_string(kRoundSeconds - 1));
    for (int tick = 2; tick < kRoundSeconds; ++tick) game->Timer1Timer();
    EXPECT_EQ(controls.time, "1");
    EXPECT_EQ(slotWords(kThree), (std::vector<std::string>{"", "", ""}));
    controls.takeLog();

    game->Timer1Timer();
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Label3.Caption=0", "Timer1.Enabled=0", "Beep", "Label4(1).Caption=at",
                                        "Label5(1).Caption=cat", "Label5(2).Caption=ant", "Label5(3).Caption=tan",
                                        "Label6(1).Caption=coat", "Label7(1).Caption=actor", "Label8(1).Caption=cantor",
                                        "Command3.Enabled=0"}));
    EXPECT_EQ(slotWords(kFive), (std::vector<std::string>{"actor"}));
}

TEST_F(RoundPlay, OverKeepsTheLettersWorkingAndNewGameReenablesEnter) {
    for (int tick = 0; tick < kRoundSeconds; ++tick) game->Timer1Timer();
    ASSERT_EQ(game->TimeLeft(), 0);
    ASSERT_FALSE(controls.enterEnabled);
    press("ta");
    EXPECT_EQ(controls.entryText(), "ta");

    game->Command1Click();
    EXPECT_FALSE(controls.enterEnabled);  // stays disabled while loading
    game->Timer2Timer();
    EXPECT_TRUE(controls.enterEnabled);
    // New Game neither clears the entry nor re-enables pressed letters.
    EXPECT_EQ(controls.entryText(), "ta");
    EXPECT_EQ(std::count(controls.letterEnabled.begin(), controls.letterEnabled.end(), false), 2);
}

TEST_F(RoundPlay, NewGameDuringARoundKeepsTheOldCountdownUntilTheNewRound) {
    for (int tick = 1; tick < kRoundSeconds; ++tick) game->Timer1Timer();
    ASSERT_EQ(game->TimeLeft(), 1);
    game->Command1Click();
    EXPECT_TRUE(controls.countdownEnabled);
    game->Timer1Timer();  // falls due during the deferral: the old round ends
    EXPECT_EQ(slotWords(kTwo), (std::vector<std::string>{"at"}));
    game->Timer2Timer();
    EXPECT_EQ(slotWords(kTwo), (std::vector<std::string>{""}));
    EXPECT_EQ(game->TimeLeft(), kRoundSeconds);
    EXPECT_TRUE(controls.countdownEnabled);
    EXPECT_TRUE(controls.enterEnabled);
}

TEST_F(RoundPlay, AnOutOfRangeLetterIndexIsIgnored) {
    game->Command2Click(6);
    game->Command2Click(-1);
    EXPECT_TRUE(controls.takeLog().empty());
}

}  // namespace
}  // namespace zentrova
