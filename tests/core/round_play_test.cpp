// Playing a round: New Game, letter presses, ENTER, the countdown and the reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <variant>

#include "tests/core/game_fixture.h"

namespace zentrova {
namespace {

using testing::GameFixture;
using testing::Words;

// Drives a game through the calls its window would make and reads the outcome from the recorded
// controls, the sounds played and the game's own answers. A click on New Game only arms a
// deferral; the Timer2 tick then builds the round, so tests that start through the click must make
// both calls in that order. Letter presses, typing and Backspace change the entry, ENTER scores
// it, and Timer1 ticks count down to the reveal. Many tests empty the control log first, so that
// it holds just the step they check.
constexpr WordColumn kTwo{1}, kThree{2}, kFive{4};

// A game of its own, from the window's load.
using FromIdle = GameFixture;

// "cantor" on the buttons c t r o a n; the dictionary files at | cat ant tan | coat | actor | cantor,
// a word in every column.
class RoundPlay : public GameFixture {
protected:
    // Two picks are supplied so that a test can build a second round from the same seed line. Pick
    // 1 of 3 is not above 1.5, which gives the button order c t r o a n. The log and the sounds of
    // this start are dropped, so tests see what they cause themselves.
    void SetUp() override {
        start(Words({"at", "cat", "ant", "tan", "coat", "actor", "cantor"}), {"cantor", "chairs", "bright"}, {1, 1});
        game->Command1Click();
        game->Timer2Timer();
        controls.takeLog();
        played.clear();
    }
    // Presses the first button showing each letter, whether or not it is already disabled, so a
    // letter given twice would press the same button twice. A failed assertion here leaves this
    // helper but not the test that called it.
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
    // The one element is the template, element 0, which is there before any round.
    EXPECT_EQ(controls.slots[0].size(), 1u);  // nothing is built before the tick

    game->Timer2Timer();
    const auto log = controls.takeLog();
    EXPECT_EQ(log.front(), "Command3.Enabled=1");
    EXPECT_EQ(log.back(), "Timer2.Enabled=0");
    // The countdown starts as the round's last step, and only after that is the deferral switched
    // off.
    EXPECT_EQ(log[log.size() - 2], "Timer1.Enabled=1");
}

// The sound comes last: it holds up everything until it ends, so the status line is set first.
TEST_F(FromIdle, NewGamePlaysItsSoundAfterTheStatusAndTheDeferral) {
    start(Words({"at"}), {"attack"});
    // Sounds now go into the same log as the control changes, which is what makes their relative
    // order visible.
    soundsInLog = true;
    game->Command1Click();
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Label11.Caption=Loading Words . . .", "Timer2.Enabled=1", "Play new.wav"}));
}

// Before a round the captions are empty, so the press sets the entry to the empty text it already
// had.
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
    // Drops the lines logged by the three presses, so the list below starts at ENTER.
    controls.takeLog();
    const WordResult result = game->Command3Click();
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Command2(0).Enabled=1", "Command2(1).Enabled=1", "Command2(2).Enabled=1",
                                        "Command2(3).Enabled=1", "Command2(4).Enabled=1", "Command2(5).Enabled=1",
                                        "Label5(1).Caption=cat", "Beep", "Label1.Caption=200", "Text1.Text="}));
    EXPECT_EQ(game->Score(), 200);
    EXPECT_EQ(result.kind, WordResult::Kind::Found);
    EXPECT_EQ(result.word, "cat");
    EXPECT_EQ(result.points, 200);
    // SlotShows counts slots from 0 while the control elements count from 1: slot 0 is Label5(1).
    EXPECT_EQ(game->SlotShows(kThree, 0), SlotState::Found);
    EXPECT_EQ(game->WordsFound(), 1);
    // The columns hold 1 + 3 + 1 + 1 + 1 = 7 words.
    EXPECT_EQ(game->WordCount(), 7);
}

struct EntryCase {
    std::string name;
    std::string typed;
    // Serves for both the total and the entry's own points, which are equal because each case
    // makes a single entry in a fresh round.
    std::int32_t score;
    int beeps;
    WordResult::Kind kind;
};

class Entries : public RoundPlay, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entries, ScoreAsTheFiledWordsSay) {
    controls.type(GetParam().typed);
    const WordResult result = game->Command3Click();
    EXPECT_EQ(game->Score(), GetParam().score);
    EXPECT_EQ(result.points, GetParam().score);
    EXPECT_EQ(result.kind, GetParam().kind);
    // The result carries the entry as typed even when it scores nothing.
    EXPECT_EQ(result.word, GetParam().typed);
    EXPECT_EQ(controls.beeps, GetParam().beeps);
    EXPECT_EQ(controls.entryText(), "");
    EXPECT_TRUE(std::all_of(controls.letterEnabled.begin(), controls.letterEnabled.end(), [](bool on) { return on; }));
}

using Kind = WordResult::Kind;

// The points follow the column: 100, 200, 500, 1000 and 2500 for two to six letters. "Cat" fails
// although the dictionary lookup ignores case, because an entry is compared exactly with the filed
// words.
INSTANTIATE_TEST_SUITE_P(Cases, Entries,
                         ::testing::Values(
                             // Each column's points.
                             EntryCase{"TypedTwoLetters", "at", 100, 1, Kind::Found},
                             EntryCase{"TypedThreeLetters", "ant", 200, 1, Kind::Found},
                             EntryCase{"TypedFourLetters", "coat", 500, 1, Kind::Found},
                             EntryCase{"TypedFiveLetters", "actor", 1000, 1, Kind::Found},
                             EntryCase{"TypedSixLetters", "cantor", 2500, 1, Kind::Found},
                             // What scores nothing.
                             EntryCase{"WrongWord", "rat", 0, 0, Kind::NotInRound},
                             EntryCase{"CaseCounts", "Cat", 0, 0, Kind::NotInRound},
                             EntryCase{"Empty", "", 0, 0, Kind::Empty}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RoundPlay, AnEmptyEntryOnlyReenablesTheLetters) {
    game->Command3Click();
    const auto log = controls.takeLog();
    // Six lines are the six letter buttons alone: an empty entry writes neither the score nor the
    // entry text.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log.back(), "Command2(5).Enabled=1");
}

// A word already shown fills nothing new: no beep, no points, told as found before.
TEST_F(RoundPlay, ReenteringAFoundWordScoresNothingAndIsToldAsAlreadyFound) {
    controls.type("tan");
    ASSERT_EQ(game->Command3Click().kind, WordResult::Kind::Found);
    for (int i = 0; i < 3; ++i) {
        controls.type("tan");
        controls.takeLog();
        const WordResult again = game->Command3Click();
        EXPECT_EQ(again.kind, WordResult::Kind::AlreadyFound);
        EXPECT_EQ(again.points, 0);
        const auto log = controls.takeLog();
        // Seven lines leave no room for a slot caption, a beep or a score change.
        EXPECT_EQ(log.size(), 7u);  // the six letters live again and the entry emptied
        EXPECT_EQ(log.back(), "Text1.Text=");
    }
    EXPECT_EQ(game->Score(), 200);
    EXPECT_EQ(controls.beeps, 1);
    EXPECT_EQ(controls.score, "200");
    EXPECT_EQ(game->WordsFound(), 1);
}

// An accepted word the letters spell scores as a word of its length, once a round, and takes
// no slot; one the letters cannot spell, or of a length no column has, is not in the round.
class AcceptedWordsPlay : public RoundPlay {
protected:
    // Replaces the base class's SetUp. start() writes an accepted file without words and loads it,
    // so the file is rewritten, loaded again and given to a second game. The first game builds no
    // round, which leaves both picks for the second one.
    void SetUp() override {
        start(Words({"at", "cat", "ant", "tan", "coat", "actor", "cantor"}), {"cantor", "chairs", "bright"}, {1, 1});
        folder.write("accepted", Words({"cant", "no", "tarn", "chair", "a"}));
        auto files = LoadWordFiles(folder.path());
        ASSERT_TRUE(std::holds_alternative<WordFiles>(files));
        game = std::make_unique<Game>(folder.path(), std::get<WordFiles>(std::move(files)), controls, *source,
                                      [](const std::filesystem::path&) {});
        game->Command1Click();
        game->Timer2Timer();
        controls.takeLog();
    }
    WordResult enter(const std::string& entry) {
        controls.type(entry);
        return game->Command3Click();
    }
};

TEST_F(AcceptedWordsPlay, ScoreOnceARoundAsWordsOfTheirLengthWithoutASlot) {
    // A copy, taken before the entries, so the comparison below would catch a change to any slot.
    const auto slotsBefore = controls.slots;
    const WordResult cant = enter("cant");
    EXPECT_EQ(cant.kind, WordResult::Kind::ExtraWord);
    EXPECT_EQ(cant.points, 500);
    EXPECT_EQ(enter("no").points, 100);
    EXPECT_EQ(game->Score(), 600);
    EXPECT_EQ(controls.score, "600");
    EXPECT_EQ(controls.beeps, 2);
    EXPECT_EQ(controls.slots, slotsBefore) << "an accepted word fills no slot";
    // WordsFound counts filled slots, so accepted words add to the score but not to it.
    EXPECT_EQ(game->WordsFound(), 0);

    const WordResult again = enter("cant");
    EXPECT_EQ(again.kind, WordResult::Kind::AlreadyFound);
    EXPECT_EQ(again.points, 0);
    EXPECT_EQ(game->Score(), 600);

    game->Command1Click();
    game->Timer2Timer();
    // The second pick draws the same seed line, so the letters still spell "cant" and only the
    // finds of the round have been reset.
    EXPECT_EQ(enter("cant").kind, WordResult::Kind::ExtraWord) << "each round starts unfound";
}

TEST_F(AcceptedWordsPlay, ScoreNothingWhereTheLettersDoNotSpellThem) {
    struct Case {
        const char* entry;
        const char* why;
    };
    // "chair" is in the accepted file and has a length with a column, so the letters alone rule it
    // out. The accepted lookup ignores case, so "CANT" is refused because the buttons show small
    // letters.
    for (const Case row : {Case{"chair", "no h or i on the buttons"}, Case{"tarnn", "one n on the buttons"},
                           Case{"a", "a single letter has no column"}, Case{"CANT", "not as the buttons show it"}}) {
        // Adds the row's reason to any failure inside this pass of the loop.
        SCOPED_TRACE(row.why);
        const WordResult result = enter(row.entry);
        EXPECT_EQ(result.kind, WordResult::Kind::NotInRound);
        EXPECT_EQ(result.points, 0);
    }
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(controls.beeps, 0);
}

// Found in one round, the same word scores again in the next: each round starts unfound.
TEST_F(RoundPlay, AWordFoundInOneRoundScoresAgainInTheNext) {
    controls.type("actor");
    game->Command3Click();
    game->Command1Click();
    game->Timer2Timer();
    ASSERT_EQ(game->WordsFound(), 0);
    controls.type("actor");
    const WordResult result = game->Command3Click();
    EXPECT_EQ(result.kind, WordResult::Kind::Found);
    EXPECT_EQ(result.points, 1000);
    // 1000 and not 2000: the new round began again from 0. The beeps are counted by the controls
    // across both rounds, hence 2.
    EXPECT_EQ(game->Score(), 1000);
    EXPECT_EQ(controls.beeps, 2);
}

// The score is 32-bit: fourteen six-letter words pass the 16-bit limit of 32767.
TEST_F(FromIdle, TheScoreGoesOnPast32767) {
    // At 2500 points each, thirteen words make 32500, still within 16 bits; the fourteenth brings
    // 35000.
    const std::vector<std::string> sixes{"abcdef", "abcdfe", "abcedf", "abcefd", "abcfde", "abcfed", "abdcef",
                                         "abdcfe", "abdecf", "abdefc", "abdfce", "abdfec", "abecdf", "abecfd"};
    start(Words(sixes), {"abcdef"});
    // Builds the round directly, without the click and the deferral, which this test does not
    // need.
    game->BuildRound();
    ASSERT_EQ(game->FoundCount(WordColumn{5}), 14);
    for (const std::string& word : sixes) {
        controls.type(word);
        game->Command3Click();
    }
    EXPECT_EQ(game->Score(), 35000);
    EXPECT_EQ(controls.score, "35000");
}

// Repeated letters file a word twice: one entry fills both slots and scores both, and
// entered again it fills nothing.
TEST_F(FromIdle, AWordFiledTwiceScoresTwiceForOneEntryThenNoMore) {
    // The seed's pairs come as ab ab ba ba ba ab. A word equal to the one filed just before it is
    // skipped, which leaves ab, ba, ab and so two slots for "ab".
    start(Words({"ab", "ba"}), {"aabaxy"});
    game->BuildRound();
    controls.type("ab");
    const WordResult first = game->Command3Click();
    EXPECT_EQ(first.kind, WordResult::Kind::Found);
    EXPECT_EQ(first.points, 200);
    EXPECT_EQ(game->Score(), 200);
    // One beep for each slot filled, and likewise 100 points for each.
    EXPECT_EQ(controls.beeps, 2);
    EXPECT_EQ(slotWords(kTwo), (std::vector<std::string>{"ab", "", "ab"}));
    EXPECT_EQ(game->WordsFound(), 2);

    controls.type("ab");
    const WordResult again = game->Command3Click();
    EXPECT_EQ(again.kind, WordResult::Kind::AlreadyFound);
    EXPECT_EQ(again.points, 0);
    EXPECT_EQ(game->Score(), 200);
    EXPECT_EQ(controls.beeps, 2);
}

TEST_F(RoundPlay, TheCountdownShowsASecondLessFirstAnd0LastThenReveals) {
    game->Timer1Timer();
    EXPECT_EQ(controls.time, std::to_string(kRoundSeconds - 1));
    // With the tick above this makes 119 of the 120 ticks, so one second is left and the slots are
    // still blank.
    for (int tick = 2; tick < kRoundSeconds; ++tick) game->Timer1Timer();
    EXPECT_EQ(controls.time, "1");
    EXPECT_EQ(slotWords(kThree), (std::vector<std::string>{"", "", ""}));
    controls.takeLog();

    game->Timer1Timer();
    // The countdown is stopped before the words are shown, and ENTER is disabled last, after the
    // columns have been revealed from the shortest words to the longest.
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Label3.Caption=0", "Timer1.Enabled=0", "Beep", "Label4(1).Reveal=at",
                                        "Label5(1).Reveal=cat", "Label5(2).Reveal=ant", "Label5(3).Reveal=tan",
                                        "Label6(1).Reveal=coat", "Label7(1).Reveal=actor", "Label8(1).Reveal=cantor",
                                        "Command3.Enabled=0"}));
    EXPECT_EQ(slotWords(kFive), (std::vector<std::string>{"actor"}));
    // Revealed words do not count as found, although their slots now show them.
    EXPECT_EQ(game->WordsFound(), 0);
}

// The reveal shows only the words not found: those found keep their look.
TEST_F(RoundPlay, TheRevealLeavesTheFoundWordsAsTheyAre) {
    for (const char* word : {"ant", "actor"}) {
        controls.type(word);
        game->Command3Click();
    }
    for (int tick = 1; tick < kRoundSeconds; ++tick) game->Timer1Timer();
    controls.takeLog();
    game->Timer1Timer();
    // Label5(2) and Label7(1), the slots of "ant" and "actor", are missing from the reveal because
    // they were filled by entries.
    EXPECT_EQ(controls.takeLog(),
              (std::vector<std::string>{"Label3.Caption=0", "Timer1.Enabled=0", "Beep", "Label4(1).Reveal=at",
                                        "Label5(1).Reveal=cat", "Label5(3).Reveal=tan", "Label6(1).Reveal=coat",
                                        "Label8(1).Reveal=cantor", "Command3.Enabled=0"}));
    // Captions alone do not tell found from revealed, so the slot states are checked as well.
    EXPECT_EQ(slotWords(kThree), (std::vector<std::string>{"cat", "ant", "tan"}));
    EXPECT_EQ(game->SlotShows(kThree, 1), SlotState::Found);
    EXPECT_EQ(game->SlotShows(kThree, 2), SlotState::Revealed);
    EXPECT_EQ(game->WordsFound(), 2);
    EXPECT_EQ(game->WordCount(), 7);
}

// Whatever was pressed after the last round ended, the next one starts with an empty
// entry and six live letters; the letters still work in Over.
TEST_F(RoundPlay, OverKeepsTheLettersWorkingAndTheNextRoundStartsClean) {
    // Runs all 120 ticks, so the round is over and ENTER is disabled.
    for (int tick = 0; tick < kRoundSeconds; ++tick) game->Timer1Timer();
    ASSERT_EQ(game->TimeLeft(), 0);
    ASSERT_FALSE(controls.enterEnabled);
    press("ta");
    EXPECT_EQ(controls.entryText(), "ta");

    game->Command1Click();
    EXPECT_FALSE(controls.enterEnabled);  // stays disabled while loading
    // The click leaves the entry alone; building the round is what empties it.
    EXPECT_EQ(controls.entryText(), "ta");
    game->Timer2Timer();
    EXPECT_TRUE(controls.enterEnabled);
    EXPECT_EQ(controls.entryText(), "");
    EXPECT_TRUE(std::all_of(controls.letterEnabled.begin(), controls.letterEnabled.end(), [](bool on) { return on; }));
    for (const WordColumn column : kWordColumns) {
        for (const auto& [element, slot] : controls.slots[column.index()]) EXPECT_FALSE(slot.revealed) << element;
    }
    // Backspace finds no pressed letter of the last round to give back.
    controls.type("t");
    controls.takeLog();
    game->BackspaceKey();
    // The "t" was typed, not pressed. Had the presses of "ta" been kept from the last round, a
    // Command2 line giving a button back could appear here.
    EXPECT_EQ(controls.takeLog(), (std::vector<std::string>{"Text1.Text="}));
}

TEST_F(RoundPlay, NewGameDuringARoundKeepsTheOldCountdownUntilTheNewRound) {
    for (int tick = 1; tick < kRoundSeconds; ++tick) game->Timer1Timer();
    ASSERT_EQ(game->TimeLeft(), 1);
    game->Command1Click();
    EXPECT_TRUE(controls.countdownEnabled);
    // This is the 120th tick. The click did not stop the countdown, so the old round still reveals
    // its words and disables ENTER before the new one is built.
    game->Timer1Timer();  // falls due during the deferral: the old round ends
    EXPECT_EQ(slotWords(kTwo), (std::vector<std::string>{"at"}));
    game->Timer2Timer();
    // The new round's slot for the same word is blank again, and the checks below show that the
    // time and ENTER have also been restored.
    EXPECT_EQ(slotWords(kTwo), (std::vector<std::string>{""}));
    EXPECT_EQ(game->TimeLeft(), kRoundSeconds);
    EXPECT_TRUE(controls.countdownEnabled);
    EXPECT_TRUE(controls.enterEnabled);
}

struct BackspaceCase {
    const char* name;
    const char* pressed;  // letters pressed, then `typed` typed after them
    const char* typed;
    int backspaces;
    const char* entry;   // afterwards
    const char* dimmed;  // the letters still pressed, in button order (c t r o a n)
};

class Backspace : public RoundPlay, public ::testing::WithParamInterface<BackspaceCase> {};

TEST_P(Backspace, TakesTheLastLetterBackAndFreesItsButton) {
    press(GetParam().pressed);
    // The text handed over is the whole entry, so the pressed letters are repeated in front of the
    // typed ones.
    controls.type(controls.entryText() + GetParam().typed);
    for (int i = 0; i < GetParam().backspaces; ++i) game->BackspaceKey();
    EXPECT_EQ(controls.entryText(), GetParam().entry);
    std::string dimmed;
    // Walks the buttons and not the entry, so the letters come out in button order whatever order
    // they were pressed in.
    for (int button = 0; button < kLetterCount; ++button) {
        if (!controls.letterEnabled[static_cast<std::size_t>(button)])
            dimmed += controls.letterCaptions[static_cast<std::size_t>(button)];
    }
    EXPECT_EQ(dimmed, GetParam().dimmed);
    // Each press plays one sound, so equal counts mean that Backspace added none.
    EXPECT_TRUE(played.size() == std::string(GetParam().pressed).size()) << "Backspace makes no sound";
}

// In TypedAfterPressed, "ca" is pressed and "t" typed; one Backspace removes the "t" and leaves c
// and a dimmed. PastTheStart goes two steps beyond an empty entry, where nothing more changes.
INSTANTIATE_TEST_SUITE_P(Cases, Backspace,
                         ::testing::Values(BackspaceCase{"OnePressed", "cat", "", 1, "ca", "ca"},
                                           BackspaceCase{"AllPressed", "cat", "", 3, "", ""},
                                           BackspaceCase{"PastTheStart", "ca", "", 4, "", ""},
                                           // A typed letter dimmed no button and frees none.
                                           BackspaceCase{"TypedAfterPressed", "ca", "t", 1, "ca", "ca"},
                                           // A typed "a" after a pressed one: the pressed one stays in and dimmed.
                                           BackspaceCase{"TypedSameLetter", "ca", "a", 1, "ca", "ca"},
                                           BackspaceCase{"OnlyTyped", "", "cat", 1, "ca", ""},
                                           BackspaceCase{"NothingEntered", "", "", 1, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Buttons are numbered 0 to 5, so 6 and -1 are the nearest values outside. The empty log shows
// that neither the entry nor a button was touched.
TEST_F(RoundPlay, AnOutOfRangeLetterIndexIsIgnored) {
    game->Command2Click(6);
    game->Command2Click(-1);
    EXPECT_TRUE(controls.takeLog().empty());
}

}  // namespace
}  // namespace zentrova
