// The shipped dictionary, seed words and accepted words, read and played with the real game core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/game.h"
#include "core/word_files.h"
#include "tests/support/fixed_source.h"
#include "tests/support/recording_controls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/word_file_errors.h"

namespace zentrova {
namespace {

using testing::FixedSource;
using testing::RecordingControls;
using testing::TempFolder;

const std::filesystem::path kDataDir = ZENTROVA_DATA_DIR;
const std::filesystem::path kDenyList = ZENTROVA_DENY_LIST;
const std::filesystem::path kUnkindWords = ZENTROVA_UNKIND_WORDS;
const std::filesystem::path kViolentWords = ZENTROVA_VIOLENT_WORDS;
const std::filesystem::path kUnfamiliarWords = ZENTROVA_UNFAMILIAR_WORDS;
const std::filesystem::path kChildrenWords = ZENTROVA_CHILDREN_WORDS;
const std::filesystem::path kSeedSkipList = ZENTROVA_SEED_SKIP_LIST;
const std::filesystem::path kSensitiveWords = ZENTROVA_SENSITIVE_WORDS;
const std::filesystem::path kRevealedWords = ZENTROVA_REVEALED_WORDS;
const std::filesystem::path kRareRevealedWords = ZENTROVA_RARE_REVEALED_WORDS;
const std::filesystem::path kAcceptedWords = ZENTROVA_ACCEPTED_WORDS;
const std::filesystem::path kChildrenVocabulary = ZENTROVA_CHILDREN_VOCABULARY;
const std::filesystem::path kWordFrequencies = ZENTROVA_WORD_FREQUENCIES;

// What a round must hold to be worth playing and to fit the window.
constexpr int kMinWordsInRound = 9;
constexpr int kMaxSlotsInColumn = 11;  // the twelfth slot of a column falls below the frame
constexpr int kMinMedianWordsInRound = 14;
constexpr std::size_t kMinSeeds = 300;
// A revealed word a child may not know: not on the young readers' lists (itself or the
// word it is a regular form of), not a hand-chosen two-letter word, and counted fewer
// than this in the subtitle counts. A round reveals such a word only where it is listed as
// revealed all the same, and at most 2 % of all revealed words may be such words.
constexpr long kFamiliarCount = 50;
constexpr int kMaxUnfamiliarPercent = 2;

std::string ReadFile(const std::filesystem::path& file) {
    auto bytes = ReadWholeFile(file);
    if (auto* error = std::get_if<WordFileError>(&bytes)) {
        ADD_FAILURE() << Describe(*error);
        return {};
    }
    return std::get<std::string>(std::move(bytes));
}

WordFiles Load(const std::filesystem::path& appDir) {
    auto files = LoadWordFiles(appDir);
    if (auto* error = std::get_if<WordFileError>(&files)) {
        ADD_FAILURE() << Describe(*error);
        return {};
    }
    return std::get<WordFiles>(std::move(files));
}

WordFiles LoadShipped() { return Load(kDataDir); }

void ExpectRoundBuilt(Game& game) {
    const auto error = game.BuildRound();
    EXPECT_FALSE(error) << Describe(error);
}

// The lines of a text in which every line ends in CR LF; a text that does not
// end so, or that holds a CR or an LF outside a CR LF, is a failure.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the text does not end in CR LF";
            break;
        }
        lines.push_back(text.substr(start, end - start));
        if (lines.back().find_first_of("\r\n") != std::string::npos) {
            ADD_FAILURE() << "a lone CR or LF in line " << lines.size();
        }
        start = end + 2;
    }
    return lines;
}

bool IsLowerCaseWord(const std::string& word, std::size_t minLength, std::size_t maxLength) {
    return word.size() >= minLength && word.size() <= maxLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<std::string> DictionaryWords() {
    const std::string text = ReadFile(DictionaryPath(kDataDir));
    // The first word is present only after a CR LF of its own.
    EXPECT_TRUE(text.starts_with("\r\n"));
    return CrLfLines(text.substr(std::min<std::size_t>(2, text.size())));
}

std::vector<std::string> SeedWords() { return CrLfLines(ReadFile(SeedFilePath(kDataDir))); }

std::vector<std::string> AcceptedWords() {
    const std::string text = ReadFile(AcceptedWordsPath(kDataDir));
    EXPECT_TRUE(text.starts_with("\r\n"));
    return CrLfLines(text.substr(std::min<std::size_t>(2, text.size())));
}

// The words of one of the generator's hand-made lists: a line that is not
// empty and does not start with "#" holds one word.
std::vector<std::string> ListedWords(const std::filesystem::path& list) {
    std::ifstream in(list);
    EXPECT_TRUE(in) << list;
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') words.push_back(line);
    }
    return words;
}

TEST(ShippedDictionary, HoldsSortedLowerCaseWordsOfTwoToSixLetters) {
    const auto words = DictionaryWords();
    EXPECT_LT(words.size(), 12000u);
    for (const auto& word : words) EXPECT_TRUE(IsLowerCaseWord(word, 2, 6)) << '"' << word << '"';
    EXPECT_TRUE(std::adjacent_find(words.begin(), words.end(), std::greater_equal<>()) == words.end())
        << "the words are not sorted, or one is there twice";
    // Two-letter words are a short hand-picked list, not SCOWL's abbreviations and letter names.
    const auto twoLetter = std::count_if(words.begin(), words.end(), [](const auto& w) { return w.size() == 2; });
    EXPECT_GE(twoLetter, 20);
    EXPECT_LE(twoLetter, 40);
}

// Short words children know and type, and a past form books use: once missing.
TEST(ShippedDictionary, HoldsPlainWordsOnceMissing) {
    const WordFiles files = LoadShipped();
    for (const char* word : {"ad", "ax", "ma", "pa", "dwelt"}) {
        EXPECT_TRUE(files.dictionary.IsDictionaryWord(word)) << word;
    }
}

TEST(ShippedDictionary, EveryWordIsFoundByTheGame) {
    const WordFiles files = LoadShipped();
    for (const auto& word : DictionaryWords()) {
        EXPECT_TRUE(files.dictionary.IsDictionaryWord(word)) << word;
    }
}

struct KeptOutList {
    std::filesystem::path file;
    std::size_t minWords;  // fewer means the wrong file or a lost part of it
};

const KeptOutList kKeptOutLists[] = {
    {kDenyList, 100}, {kUnfamiliarWords, 100}, {kUnkindWords, 100}, {kViolentWords, 50}, {kSensitiveWords, 50}};

// The words those lists keep out for what they mean, not for being unknown.
std::set<std::string> HardKeptOutWords() {
    std::set<std::string> words;
    for (const auto& list : {kDenyList, kUnkindWords, kViolentWords, kSensitiveWords}) {
        const auto listed = ListedWords(list);
        words.insert(listed.begin(), listed.end());
    }
    return words;
}

TEST(ShippedDictionary, HoldsNoWordOfTheListsThatKeepWordsOut) {
    const WordFiles files = LoadShipped();
    for (const KeptOutList& list : kKeptOutLists) {
        SCOPED_TRACE(list.file.filename().string());
        const auto words = ListedWords(list.file);
        EXPECT_GT(words.size(), list.minWords);
        for (const auto& word : words) {
            EXPECT_TRUE(IsLowerCaseWord(word, 1, 100)) << "entry \"" << word << '"';
            EXPECT_FALSE(files.dictionary.IsDictionaryWord(word)) << word;
        }
    }
}

TEST(ShippedDictionary, HoldsEveryWordKeptByHand) {
    const WordFiles files = LoadShipped();
    const auto words = ListedWords(kChildrenWords);
    EXPECT_GT(words.size(), 50u);
    for (const auto& word : words) EXPECT_TRUE(files.dictionary.IsDictionaryWord(word)) << word;
}

TEST(ShippedSeedWords, AreDistinctSixLetterDictionaryWords) {
    const auto seeds = SeedWords();
    const WordFiles files = LoadShipped();
    EXPECT_EQ(files.SeedCount, static_cast<std::int32_t>(seeds.size()));
    EXPECT_GE(seeds.size(), kMinSeeds);
    EXPECT_EQ(std::set<std::string>(seeds.begin(), seeds.end()).size(), seeds.size());
    for (const auto& seed : seeds) {
        // Lower case: ENTER compares with the filed words exactly, and they carry the seed's case.
        EXPECT_TRUE(IsLowerCaseWord(seed, 6, 6)) << '"' << seed << '"';
        EXPECT_TRUE(files.dictionary.IsDictionaryWord(seed)) << seed;
    }
}

TEST(ShippedSeedWords, HoldNoSkipListedWord) {
    const auto skip = ListedWords(kSeedSkipList);
    EXPECT_GT(skip.size(), 50u);
    const auto seeds = SeedWords();
    const std::set<std::string> seedSet(seeds.begin(), seeds.end());
    for (const auto& word : skip) {
        // Only a six-letter word can be a seed: any other entry is a slip.
        EXPECT_TRUE(IsLowerCaseWord(word, 6, 6)) << "skip list entry \"" << word << '"';
        EXPECT_EQ(seedSet.count(word), 0u) << word;
    }
}

// Checks the round that the game has just built: worth playing, every slot
// visible, and no word filed twice in one column.
void ExpectPlayable(const Game& game) {
    int total = 0;
    for (const WordColumn column : kWordColumns) {
        const auto& words = game.FoundWords(column);
        total += static_cast<int>(words.size());
        EXPECT_LE(words.size(), static_cast<std::size_t>(kMaxSlotsInColumn)) << "column " << column.number;
        EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size())
            << "a word filed twice in column " << column.number;
    }
    EXPECT_GE(total, kMinWordsInRound);
    EXPECT_GE(game.FoundCount(WordColumn{2}), 1) << "no three-letter word";
    EXPECT_GE(game.FoundCount(WordColumn{3}), 1) << "no four-letter word";
}

int WordsInRound(const Game& game) {
    int total = 0;
    for (const WordColumn column : kWordColumns) total += game.FoundCount(column);
    return total;
}

const std::string& FirstFiledWord(const Game& game) {
    for (const WordColumn column : kWordColumns) {
        if (game.FoundCount(column) > 0) return game.FoundWords(column).front();
    }
    static const std::string none;
    return none;
}

// A seed line after whose round the last word filed is `word`: the word
// reversed, padded with a character no dictionary word holds. Its last
// arrangement of the word's positions spells the word, and every longer
// arrangement takes in the padding.
std::string LineThatFilesLast(const std::string& word) {
    return std::string(word.rbegin(), word.rend()) + std::string(6 - word.size(), '#');
}

TEST(ShippedSeedWords, EveryOneMakesAPlayableRound) {
    const WordFiles shipped = LoadShipped();
    const auto seeds = SeedWords();
    const auto count = static_cast<int>(seeds.size());

    // A copy of the game's folder whose seed-word file holds two lines: for
    // each seed, a line that makes the carried-over word, then the seed.
    TempFolder folder;
    folder.write("words", ReadFile(DictionaryPath(kDataDir)));
    folder.write("words2", "first\r\nsecond\r\n");
    folder.write("accepted", ReadFile(AcceptedWordsPath(kDataDir)));
    const WordFiles twoLines = Load(folder.path());

    std::vector<int> wordsPerRound;
    for (int line = 1; line <= count; ++line) {
        const std::string& seed = seeds[static_cast<std::size_t>(line - 1)];
        SCOPED_TRACE("seed " + seed);

        RecordingControls controls;
        FixedSource source({FixedSource::ForLine(line, count)});
        Game game(kDataDir, shipped, controls, source, [](const std::filesystem::path&) {});
        ExpectRoundBuilt(game);
        ExpectPlayable(game);
        const auto& sixLetter = game.FoundWords(WordColumn{5});
        EXPECT_NE(std::find(sixLetter.begin(), sixLetter.end(), seed), sixLetter.end()) << "the seed is not filed";
        wordsPerRound.push_back(WordsInRound(game));

        // The word filed last in one round is skipped when it comes up first
        // in the next: the round must still be good without its first word.
        SCOPED_TRACE("after a round that filed its first word last");
        const std::string first = FirstFiledWord(game);
        folder.write("words2", LineThatFilesLast(first) + "\r\n" + seed + "\r\n");
        RecordingControls carriedControls;
        FixedSource carriedSource({FixedSource::ForLine(1, 2), FixedSource::ForLine(2, 2)});
        Game carried(folder.path(), twoLines, carriedControls, carriedSource, [](const std::filesystem::path&) {});
        ExpectRoundBuilt(carried);
        ASSERT_EQ(carried.LastWord(), first);
        ExpectRoundBuilt(carried);
        ExpectPlayable(carried);
        EXPECT_EQ(WordsInRound(carried), wordsPerRound.back() - 1);
    }

    std::sort(wordsPerRound.begin(), wordsPerRound.end());
    ASSERT_FALSE(wordsPerRound.empty());
    ::testing::Test::RecordProperty("words_a_round_min", wordsPerRound.front());
    ::testing::Test::RecordProperty("words_a_round_median", wordsPerRound[wordsPerRound.size() / 2]);
    ::testing::Test::RecordProperty("words_a_round_max", wordsPerRound.back());
}

// The words young readers know, from the first column of the generator's table of them.
std::set<std::string> ChildrenVocabulary() {
    std::set<std::string> words;
    for (const auto& line : ListedWords(kChildrenVocabulary)) words.insert(line.substr(0, line.find(' ')));
    return words;
}

// The words of which `word` may be a regular -s, -es, -ed or -ing form: asks,
// boxes, baked, hopped, cries.
std::vector<std::string> BaseWords(const std::string& word) {
    std::vector<std::string> bases;
    for (const std::string ending : {"s", "es", "ed", "ing"}) {
        if (!word.ends_with(ending) || word.size() < ending.size() + 2) continue;
        const std::string stem = word.substr(0, word.size() - ending.size());
        bases.push_back(stem);
        if (ending == "ed" || ending == "ing") {
            bases.push_back(stem + "e");
            if (stem[stem.size() - 1] == stem[stem.size() - 2]) bases.push_back(stem.substr(0, stem.size() - 1));
        }
    }
    if (word.ends_with("ies") || word.ends_with("ied")) bases.push_back(word.substr(0, word.size() - 3) + "y");
    return bases;
}

TEST(ShippedSeedWords, AreWordsYoungReadersKnow) {
    const auto vocabulary = ChildrenVocabulary();
    EXPECT_GT(vocabulary.size(), 2000u);
    EXPECT_TRUE(vocabulary.count("cat") && vocabulary.count("zoo")) << "not the table of easy words";
    for (const auto& seed : SeedWords()) {
        const auto bases = BaseWords(seed);
        const bool known = vocabulary.count(seed) > 0 || std::any_of(bases.begin(), bases.end(), [&](const auto& base) {
                               return vocabulary.count(base) > 0;
                           });
        EXPECT_TRUE(known) << seed;
    }
}

TEST(RevealedWords, AreDictionaryWordsEachListedOnce) {
    const WordFiles files = LoadShipped();
    const auto words = ListedWords(kRevealedWords);
    EXPECT_GT(words.size(), 1000u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size()) << "a word listed twice";
    // A listed word the dictionary lacks was taken out since it was read: the list is stale.
    for (const auto& word : words) {
        EXPECT_TRUE(IsLowerCaseWord(word, 2, 6)) << "entry \"" << word << '"';
        EXPECT_TRUE(files.dictionary.IsDictionaryWord(word)) << word;
    }
}

// Builds the round of every shipped seed with nothing carried over, and hands each to `check`.
void ForEachShippedRound(const std::function<void(const Game&)>& check) {
    const WordFiles shipped = LoadShipped();
    const auto seeds = SeedWords();
    const auto count = static_cast<int>(seeds.size());
    for (int line = 1; line <= count; ++line) {
        SCOPED_TRACE("seed " + seeds[static_cast<std::size_t>(line - 1)]);
        RecordingControls controls;
        FixedSource source({FixedSource::ForLine(line, count)});
        Game game(kDataDir, shipped, controls, source, [](const std::filesystem::path&) {});
        ExpectRoundBuilt(game);
        check(game);
    }
}

// The subtitle counts of the generator's table: one "word count" a line.
std::map<std::string, long> WordCounts() {
    std::map<std::string, long> counts;
    for (const auto& line : ListedWords(kWordFrequencies)) {
        const auto blank = line.find(' ');
        if (blank == std::string::npos) {
            ADD_FAILURE() << "not a word and its count: " << line;
            continue;
        }
        counts[line.substr(0, blank)] = std::stol(line.substr(blank + 1));
    }
    return counts;
}

TEST(ShippedSeedWords, RoundsRevealFewWordsAChildMayNotKnow) {
    const auto vocabulary = ChildrenVocabulary();
    const auto counts = WordCounts();
    EXPECT_GT(counts.size(), 10000u);
    const auto familiar = [&](const std::string& word) {
        const auto bases = BaseWords(word);
        const auto counted = counts.find(word);
        return word.size() == 2 || vocabulary.count(word) > 0 ||
               std::any_of(bases.begin(), bases.end(), [&](const auto& base) { return vocabulary.count(base) > 0; }) ||
               (counted != counts.end() && counted->second >= kFamiliarCount);
    };
    const auto rareWords = ListedWords(kRareRevealedWords);
    const std::set<std::string> rare(rareWords.begin(), rareWords.end());
    EXPECT_GT(rare.size(), 10u);
    for (const auto& word : rare) EXPECT_FALSE(familiar(word)) << word << " is not under the line";
    long revealed = 0;
    long unfamiliar = 0;
    ForEachShippedRound([&](const Game& game) {
        std::set<std::string> words;
        for (const WordColumn column : kWordColumns) {
            words.insert(game.FoundWords(column).begin(), game.FoundWords(column).end());
        }
        revealed += static_cast<long>(words.size());
        for (const auto& word : words) {
            if (familiar(word)) continue;
            ++unfamiliar;
            // The line holds for every word alike: one under it is revealed only where listed.
            EXPECT_EQ(rare.count(word), 1u)
                << word << " is under the line and not on " << kRareRevealedWords.filename();
        }
    });
    ::testing::Test::RecordProperty("unfamiliar_reveals", static_cast<int>(unfamiliar));
    ::testing::Test::RecordProperty("revealed_words", static_cast<int>(revealed));
    EXPECT_GT(revealed, 0);
    EXPECT_LE(unfamiliar * 100, revealed * kMaxUnfamiliarPercent) << unfamiliar << " of " << revealed;
}

// A round reveals every word it files, unasked: each one must have been read and
// accepted for a child, and none may be a word kept out for what it means.
TEST(ShippedSeedWords, EveryRoundRevealsOnlyWordsReadAndAccepted) {
    const auto acceptedWords = ListedWords(kRevealedWords);
    const std::set<std::string> accepted(acceptedWords.begin(), acceptedWords.end());
    const std::set<std::string> objectionable = HardKeptOutWords();
    std::vector<int> wordsPerRound;
    ForEachShippedRound([&](const Game& game) {
        for (const WordColumn column : kWordColumns) {
            for (const auto& word : game.FoundWords(column)) {
                EXPECT_EQ(objectionable.count(word), 0u) << word;
                EXPECT_EQ(accepted.count(word), 1u) << word << " is not on " << kRevealedWords.filename();
            }
        }
        wordsPerRound.push_back(WordsInRound(game));
    });
    // Half the rounds or more hold at least kMinMedianWordsInRound words.
    ASSERT_FALSE(wordsPerRound.empty());
    std::sort(wordsPerRound.begin(), wordsPerRound.end());
    EXPECT_GE(wordsPerRound[wordsPerRound.size() / 2], kMinMedianWordsInRound);
}

TEST(ShippedAcceptedWords, AreSortedLowerCaseWordsOfTwoToSixLettersAsTheirListGivesThem) {
    const auto words = AcceptedWords();
    EXPECT_GT(words.size(), 200u);
    for (const auto& word : words) EXPECT_TRUE(IsLowerCaseWord(word, 2, 6)) << '"' << word << '"';
    EXPECT_TRUE(std::adjacent_find(words.begin(), words.end(), std::greater_equal<>()) == words.end())
        << "the words are not sorted, or one is there twice";
    auto listed = ListedWords(kAcceptedWords);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(words, listed) << "data/accepted is not what the generator makes of its list";
}

// The dictionary alone decides the slots: an accepted word in it would take a slot and be
// revealed, and one on a list that keeps words out for what they mean was kept out unread.
TEST(ShippedAcceptedWords, AreNeitherDictionaryWordsNorKeptOut) {
    const WordFiles files = LoadShipped();
    const auto hard = HardKeptOutWords();
    const auto unfamiliarWords = ListedWords(kUnfamiliarWords);
    const std::set<std::string> unfamiliar(unfamiliarWords.begin(), unfamiliarWords.end());
    const auto revealedWords = ListedWords(kRevealedWords);
    const std::set<std::string> revealed(revealedWords.begin(), revealedWords.end());
    for (const auto& word : AcceptedWords()) {
        EXPECT_TRUE(files.accepted.IsAcceptedWord(word)) << word;
        EXPECT_FALSE(files.dictionary.IsDictionaryWord(word)) << word << " is a dictionary word too";
        EXPECT_EQ(hard.count(word), 0u) << word << " is kept out for what it means";
        EXPECT_EQ(unfamiliar.count(word), 0u) << word << " is kept out as unknown to a child";
        EXPECT_EQ(revealed.count(word), 0u) << word << " is listed as revealed";
    }
}

// Correct words a child typed that the game once refused: British spellings and words,
// plain forms of kept words, and words only a round must not show unasked.
TEST(ShippedAcceptedWords, HoldWordsOnceRefused) {
    const WordFiles files = LoadShipped();
    for (const char* word :
         {"mum", "grey", "axe", "kerb", "tyre", "colour", "eras", "aced", "rein", "rigs", "die", "hoe", "nuts"}) {
        EXPECT_TRUE(files.accepted.IsAcceptedWord(word) || files.dictionary.IsDictionaryWord(word)) << word;
    }
    for (const char* word : {"dagger", "duh", "weapon", "razor"}) {
        EXPECT_FALSE(files.dictionary.IsDictionaryWord(word)) << word << " would be revealed";
    }
}

}  // namespace
}  // namespace zentrova
