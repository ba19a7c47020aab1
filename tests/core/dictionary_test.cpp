// Dictionary lookups: fixed cases, and the set against a plain search of the text.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/word_files.h"
#include "tests/support/case_names.h"
#include "tests/support/plain_rules.h"

namespace zentrova {
namespace {

using testing::PlainLookup;

struct LookupCase {
    std::string text;
    std::string candidate;
    bool present;
};

// Printed in full, so that a failure names its case.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << "text '" << c.text << "', candidate '" << c.candidate << "'";
}

class LookupTable : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTable, AnswersAsTheTextSays) {
    const auto& [text, candidate, present] = GetParam();
    EXPECT_EQ(Dictionary(text).IsDictionaryWord(candidate), present);
    EXPECT_EQ(PlainLookup(text, candidate), present);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTable,
    ::testing::Values(LookupCase{"\r\ncat\r\ndog\r\n", "cat", true}, LookupCase{"\r\ncat\r\ndog\r\n", "CAT", true},
                      LookupCase{"\r\ncat\r\ndog\r\n", "Cat", true}, LookupCase{"\r\ncat\r\ndog\r\n", "dog", true},
                      LookupCase{"\r\ncat\r\ndog\r\n", "ca", false}, LookupCase{"\r\ncat\r\ndog\r\n", "at", false},
                      // The first word needs a leading separator, the last a trailing one.
                      LookupCase{"cat\r\ndog\r\n", "cat", false}, LookupCase{"cat\r\ndog\r\n", "dog", true},
                      LookupCase{"\r\ncat\r\ndog", "dog", false}, LookupCase{"\ncat\ndog\n", "cat", false},
                      LookupCase{"\r\ncat \r\n", "cat", false}, LookupCase{"\r\ncat\t\r\n", "cat", false},
                      // Only A-Z fold: bytes above 127 compare exactly.
                      LookupCase{"\r\ncaf\xe9\r\n", "CAF\xe9", true}, LookupCase{"\r\ncaf\xe9\r\n", "caf\xc9", false},
                      LookupCase{"\r\n\r\n", "", true}, LookupCase{"\r\ncat\r\n", "", false}, LookupCase{"", "", false},
                      // A lone LF is an ordinary character of a line.
                      LookupCase{"\r\na\nb\r\n", "a\nb", true}, LookupCase{"\r\na\nb\r\n", "a", false},
                      // A lone CR inside a line: the plain search still decides.
                      LookupCase{"\r\na\rb\r\n", "a\rb", true}, LookupCase{"\r\n\r\r\n", "\r", true},
                      // Six bytes are the most the set holds; longer lines are found by the plain search.
                      LookupCase{"\r\nplanet\r\n", "PLANET", true}, LookupCase{"\r\nplanets\r\n", "Planets", true},
                      LookupCase{"\r\nplanets\r\n", "planet", false}, LookupCase{"\r\nplanet\r\n", "planets", false},
                      LookupCase{"\r\nab\r\ncd\r\n", "ab\r\ncd", true}),
    [](const auto& info) { return testing::Spelled(info.param.text) + "_" + testing::Spelled(info.param.candidate); });

// Texts and candidates drawn from a small alphabet full of separators, so that
// every awkward arrangement comes up often. Its letters are the ends of A-Z and
// a-z and the bytes just outside them, where a fold that stops one short or
// goes one too far differs from the plain one.
TEST(DictionaryDifferential, AgreesWithThePlainSearchOnGeneratedTexts) {
    const std::vector<std::string> pieces{"\r\n", "\r", "\n", " ", "\t", "a",    "A",    "b",  "B",       "z",
                                          "Z",    "@",  "[",  "`", "{",  "\xe9", "\xc9", "ab", "\r\n\r\n"};
    std::mt19937 random(20261218);
    const auto draw = [&](int maxPieces) {
        std::string s;
        const int n = std::uniform_int_distribution<int>(0, maxPieces)(random);
        for (int i = 0; i < n; ++i) s += pieces[random() % pieces.size()];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = draw(14);
        const Dictionary dictionary(text);
        for (int probe = 0; probe < 12; ++probe) {
            const std::string candidate = draw(3);
            ASSERT_EQ(dictionary.IsDictionaryWord(candidate), PlainLookup(text, candidate))
                << "seed 20261218, round " << round << ", text '" << text << "', candidate '" << candidate << "'";
        }
    }
}

// Loading keeps the text and a table of its short lines: a line that repeats
// takes room once, only lines a round can ask for take room at all, and the
// table is larger than the text (or 1 MiB) only where every line differs.
struct TableCase {
    const char* name;
    std::string text;
    std::size_t maxTableBytes;
};

class TableSize : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableSize, StaysWithinTheBound) {
    const Dictionary dictionary(GetParam().text);
    EXPECT_LE(dictionary.lines().capacity() * sizeof(std::uint64_t), GetParam().maxTableBytes);
}

std::string Repeated(const std::string& line, std::size_t times) {
    std::string text = "\r\n";
    for (std::size_t i = 0; i < times; ++i) text += line + "\r\n";
    return text;
}

// `count` different lines of six letters.
std::string DistinctSixLetterLines(std::size_t count) {
    std::string text = "\r\n";
    for (std::size_t i = 0; i < count; ++i) {
        std::string line(6, 'a');
        for (std::size_t n = i, c = 0; c < 6; ++c, n /= 26) line[c] = static_cast<char>('a' + n % 26);
        text += line + "\r\n";
    }
    return text;
}

constexpr std::size_t kMiB = std::size_t{1} << 20;
// The table's slots past its last home.
constexpr std::size_t kTailBytes = 64 * sizeof(std::uint64_t);

INSTANTIATE_TEST_SUITE_P(
    Shapes, TableSize,
    ::testing::Values(
        // Four bytes of text a line, all of them one word: the table holds it alone.
        TableCase{"OneShortLineRepeated", Repeated("ab", 2'000'000), 16 * sizeof(std::uint64_t) + kTailBytes},
        // Lines longer than six bytes are never asked for: nothing of them is kept.
        TableCase{"LongLinesOnly", Repeated("planets", 500'000), 16 * sizeof(std::uint64_t) + kTailBytes},
        // Every line different and short: the table may be larger than the text, by a quarter at most.
        TableCase{"DistinctShortLines", DistinctSixLetterLines(300'000), 5 * 2'400'000 / 4 + kTailBytes},
        TableCase{"SmallDictionary", Repeated("cat", 10), kMiB + kTailBytes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Dictionary, KeepsTheTextAsRead) {
    const std::string text = "x\r\nCat\r\n\xff";
    EXPECT_EQ(Dictionary(text).WordsText(), text);
}

}  // namespace
}  // namespace zentrova
