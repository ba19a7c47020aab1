// Bad word files through the core: what loads plays a whole round, what cannot
// be used, at load or later in play, is an error that names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <variant>

#include "core/game.h"
#include "tests/robustness/bad_word_files.h"
#include "tests/robustness/memory_limit.h"
#include "tests/robustness/unprivileged.h"
#include "tests/support/fixed_source.h"
#include "tests/support/recording_controls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/word_file_errors.h"

namespace zentrova::testing {

// Runs the core on spoiled word files and checks what a player would get. Each test fills a fresh
// folder and loads it; files that load are handed to a Game and played, and for the others the
// text of the error is compared with the text for the expected path and problem. A round takes a
// fixed order of calls: Command1Click, then Timer2Timer, which returns the error if there is one.
// Checks that need another user or a memory limit run through helpers that hand back a string, or
// nothing when the condition could not be set up.
void PrintTo(const OddWordFiles& files, std::ostream* out) { *out << files.name; }
// GoogleTest finds PrintTo by the namespace of its argument, so these two stand outside the
// unnamed namespace below. Without them a failure would print the parameter as raw bytes.
void PrintTo(const UnusableWordFiles& files, std::ostream* out) { *out << files.name; }

namespace {

void Silent(const std::filesystem::path&) {}

class OddWordFilesInTheCore : public ::testing::TestWithParam<OddWordFiles> {};

TEST_P(OddWordFilesInTheCore, LoadAndPlayAWholeRound) {
    const OddWordFiles& odd = GetParam();
    TempFolder folder;
    folder.write("words", odd.words());
    folder.write("words2", odd.seeds());
    // The load refuses a folder without this file; one empty line is enough for it.
    folder.write("accepted", "\r\n");

    auto loaded = LoadWordFiles(folder.path());
    // The message is built only when the check fails, so std::get finds an error there.
    ASSERT_TRUE(std::holds_alternative<WordFiles>(loaded)) << Describe(std::get<WordFileError>(loaded));
    EXPECT_EQ(std::get<WordFiles>(loaded).SeedCount, odd.seedCount);

    RecordingControls controls;
    FixedSource source({FixedSource::ForLine(odd.pick, odd.seedCount)});
    // Moves the files out of `loaded`, so SeedCount has to be checked before this.
    Game game(folder.path(), std::get<WordFiles>(std::move(loaded)), controls, source, Silent);
    game.Command1Click();
    const auto error = game.Timer2Timer();
    ASSERT_FALSE(error.has_value()) << Describe(error);

    // The order holds positions counted from 1, one for each button. For pick 1 of 1 it is 3 1 6 5
    // 4 2, so "cantor" shows as n, c, r, o, t, a.
    const auto order = ButtonOrder(odd.pick, odd.seedCount);
    for (int button = 0; button < kLetterCount; ++button) {
        const auto position = static_cast<std::size_t>(order[static_cast<std::size_t>(button)] - 1);
        EXPECT_EQ(controls.letterCaptions[static_cast<std::size_t>(button)], odd.seedLine.substr(position, 1))
            << "Command2(" << button << ")";
    }
    // Every word of these cases is filed once, so each entry fills one slot.
    int points = 0;
    for (const WordColumn column : kWordColumns) {
        const auto& words = odd.found[column.index()];
        // Compares the order too: the words of a column must come as the dictionary lists them.
        EXPECT_EQ(game.FoundWords(column), words) << "column " << column.number;
        for (const std::string& word : words) {
            // The word has to be typed before the click, which enters what stands there.
            controls.type(word);
            game.Command3Click();
            points += column.points();
        }
    }
    EXPECT_EQ(game.Score(), points);

    // One tick for each second of the round; the last must end it and stop the countdown.
    for (int tick = 0; tick < kRoundSeconds; ++tick) game.Timer1Timer();
    EXPECT_FALSE(controls.countdownEnabled);
    for (const WordColumn column : kWordColumns) {
        const auto& words = odd.found[column.index()];
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Slots are numbered from 1, the words from 0.
            EXPECT_EQ(controls.slots[column.index()].at(static_cast<int>(i) + 1).caption, words[i]);
        }
    }
}

// GoogleTest wants these names unique and made of letters, digits or underscores, so a new case
// must be named that way.
INSTANTIATE_TEST_SUITE_P(Cases, OddWordFilesInTheCore, ::testing::ValuesIn(OddWordFileCases()),
                         [](const auto& info) { return info.param.name; });

// Splits the table by the flag, so each case lands in exactly one of the two suites below and the
// order stays.
std::vector<UnusableWordFiles> UnusableCases(bool unreadable) {
    std::vector<UnusableWordFiles> cases;
    for (auto& unusable : UnusableWordFileCases()) {
        if (unusable.unreadable == unreadable) cases.push_back(std::move(unusable));
    }
    return cases;
}

// Gives a plain string because the helpers that run it elsewhere hand back text. A load that
// succeeds gives "loaded", which no expected error matches, so the test fails visibly.
std::string LoadError(const std::filesystem::path& appDir) {
    const auto loaded = LoadWordFiles(appDir);
    const auto* error = std::get_if<WordFileError>(&loaded);
    return error ? Describe(*error) : "loaded";
}

// Those that any user is refused; the unreadable ones follow.
class UnusableWordFilesInTheCore : public ::testing::TestWithParam<UnusableWordFiles> {};

TEST_P(UnusableWordFilesInTheCore, AreRefusedWithTheFileNamed) {
    const UnusableWordFiles& unusable = GetParam();
    TempFolder folder;
    unusable.prepare(folder);
    EXPECT_EQ(LoadError(folder.path()), Describe(WordFileError{folder.path() / unusable.file, unusable.problem}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableWordFilesInTheCore, ::testing::ValuesIn(UnusableCases(false)),
                         [](const auto& info) { return info.param.name; });

class UnreadableWordFilesInTheCore : public ::testing::TestWithParam<UnusableWordFiles> {};

TEST_P(UnreadableWordFilesInTheCore, AreRefusedWithTheFileNamed) {
    const UnusableWordFiles& unusable = GetParam();
    TempFolder folder;
    unusable.prepare(folder);
    // The folder is filled with the test's own rights, and only the load runs without them.
    const auto described = RunUnprivileged([&] { return LoadError(folder.path()); });
    if (!described) GTEST_SKIP() << "running as root, who reads every file, and the user nobody is not available";
    EXPECT_EQ(*described, Describe(WordFileError{folder.path() / unusable.file, unusable.problem}));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableWordFilesInTheCore, ::testing::ValuesIn(UnusableCases(true)),
                         [](const auto& info) { return info.param.name; });

// The seed-word file changes under a running game; the next round must say so.
struct SeedFileChange {
    std::string name;
    std::function<void(const std::filesystem::path& seedFile)> change;
    WordFileProblem problem;
    bool unreadable = false;
};

// Sits in the unnamed namespace because its type does, so GoogleTest still finds it.
void PrintTo(const SeedFileChange& change, std::ostream* out) { *out << change.name; }

class SeedFileChangedDuringPlay : public ::testing::TestWithParam<SeedFileChange> {};

TEST_P(SeedFileChangedDuringPlay, TheNextRoundReportsTheFile) {
    TempFolder folder;
    folder.write("words", kGoodDictionary);
    const auto seedFile = folder.write("words2", "planet\r\nsilver\r\ncantor\r\n");
    folder.write("accepted", "\r\n");
    auto loaded = LoadWordFiles(folder.path());
    ASSERT_TRUE(std::holds_alternative<WordFiles>(loaded));
    RecordingControls controls;
    FixedSource source({FixedSource::ForLine(3, 3)});
    Game game(folder.path(), std::get<WordFiles>(std::move(loaded)), controls, source, Silent);
    game.Command1Click();
    // The first round must succeed, so that a later error can only come from the change.
    ASSERT_FALSE(game.Timer2Timer().has_value());

    GetParam().change(seedFile);
    game.Command1Click();
    const auto nextRound = [&] { return Describe(game.Timer2Timer()); };
    // Both branches become an optional string. The direct call always fills it, so the skip below
    // can happen only in the unreadable case.
    const auto described = GetParam().unreadable ? RunUnprivileged(nextRound) : nextRound();
    if (!described) GTEST_SKIP() << "running as root, who reads every file, and the user nobody is not available";
    EXPECT_EQ(*described, Describe(WordFileError{seedFile, GetParam().problem}));
}

// These hold only if the next round goes back to the file on disk. An emptied file is reported
// here as having fewer lines than at the start, while the same file at load is NoSeedWords.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeedFileChangedDuringPlay,
    ::testing::Values(SeedFileChange{"ReplacedByAFolder",
                                     [](const auto& file) {
                                         std::filesystem::remove(file);
                                         std::filesystem::create_directory(file);
                                     },
                                     WordFileProblem::Folder},
                      SeedFileChange{"Emptied", [](const auto& file) { std::filesystem::resize_file(file, 0); },
                                     WordFileProblem::FewerLinesThanAtStart},
                      SeedFileChange{"CutBeforeThePickedLine",
                                     [](const auto& file) { std::filesystem::resize_file(file, 8); },
                                     WordFileProblem::FewerLinesThanAtStart},
                      SeedFileChange{"MadeUnreadable", MakeUnreadable, WordFileProblem::CannotOpen, true},
                      SeedFileChange{"ReadFailsDuringPlay", MakeReadFail, WordFileProblem::CannotRead}),
    [](const auto& info) { return info.param.name; });

// A dictionary too large for the memory a limited process has (ulimit -v).
struct MemoryLimit {
    std::string name;
    std::size_t dictionaryBytes;
    std::uint64_t headroom;  // beyond what the process holds when the load begins
};

void PrintTo(const MemoryLimit& limit, std::ostream* out) { *out << limit.name; }

class DictionaryUnderAMemoryLimit : public ::testing::TestWithParam<MemoryLimit> {};

TEST_P(DictionaryUnderAMemoryLimit, IsRefusedWithTheFileNamed) {
    if (!kMemoryLimitsApply) GTEST_SKIP() << "AddressSanitizer's reserved address space leaves no room for a limit";
    TempFolder folder;
    const auto dictionary = folder.write("words", SixLetterDictionary(GetParam().dictionaryBytes));
    folder.write("words2", kGoodSeeds);
    folder.write("accepted", "\r\n");
    // The dictionary is made and written before the limit applies, so only the load has to live
    // within it.
    const auto described = RunWithMemoryLimit(GetParam().headroom, [&] { return LoadError(folder.path()); });
    // A failure and not a skip: builds where limits cannot work have already left above.
    ASSERT_TRUE(described.has_value()) << "the memory limit could not be set";
    EXPECT_EQ(*described, Describe(WordFileError{dictionary, WordFileProblem::TooLargeForMemory}));
}

constexpr std::size_t k64MB = 64u << 20;

// The first case leaves 32 MB for a 64 MB file, so reading it must fail. The second leaves 16 MB
// beyond the file, about two bytes for each of its 8,388,608 words, so the file fits and the
// lookup table does not.
INSTANTIATE_TEST_SUITE_P(Cases, DictionaryUnderAMemoryLimit,
                         ::testing::Values(MemoryLimit{"TheFileDoesNotFit", k64MB, k64MB / 2},
                                           MemoryLimit{"TheFileFitsItsTableDoesNot", k64MB, k64MB + (16u << 20)}),
                         [](const auto& info) { return info.param.name; });

// A dictionary larger than its control group may hold: the kernel would end the game
// with no word said, so the game says why first.
TEST(DictionaryUnderAControlGroupLimit, IsRefusedWithTheFileNamed) {
    TempFolder folder;
    // 100 MB of words against the 62,914,560 bytes the group may hold.
    const auto dictionary = folder.write("words", SixLetterDictionary(100'000'000));
    folder.write("words2", kGoodSeeds);
    folder.write("accepted", "\r\n");
    const auto message = RunInMemoryGroup(60u << 20, [&] { return LoadError(folder.path()); });
    if (!message) GTEST_SKIP() << "no control group of limited memory can be made here";
    EXPECT_EQ(*message, Describe(WordFileError{dictionary, WordFileProblem::TooLargeForMemory}));
}

// A seed line longer than the memory a limited process has: the round takes its six
// letters and never holds the rest.
TEST(SeedLineUnderAMemoryLimit, GivesItsRoundFromItsFirstSixBytes) {
    if (!kMemoryLimitsApply) GTEST_SKIP() << "AddressSanitizer's reserved address space leaves no room for a limit";
    TempFolder folder;
    folder.write("words", kGoodDictionary);
    // The line is twice as long as the 32 MB left to the round, so a round that read it whole
    // would fail. The load comes before the limit.
    folder.write("words2", "cantor" + std::string(k64MB, 'r') + "\r\n");
    folder.write("accepted", "\r\n");
    auto loaded = LoadWordFiles(folder.path());
    ASSERT_TRUE(std::holds_alternative<WordFiles>(loaded));
    RecordingControls controls;
    FixedSource source({0.0});
    Game game(folder.path(), std::get<WordFiles>(std::move(loaded)), controls, source, Silent);
    game.Command1Click();
    const auto message = RunWithMemoryLimit(k64MB / 2, [&] {
        // The letters are gathered inside the check and go into its text, since that text is what
        // RunWithMemoryLimit hands back.
        const std::string round = Describe(game.Timer2Timer());
        std::string letters;
        for (const std::string& caption : controls.letterCaptions) letters += caption;
        return round + ", " + letters;
    });
    ASSERT_TRUE(message.has_value()) << "the memory limit could not be set";
    // pick 1 of 1 is above half the count, so it takes the order 3 1 6 5 4 2
    EXPECT_EQ(*message, "no error, ncrota");
}

}  // namespace
}  // namespace zentrova::testing
