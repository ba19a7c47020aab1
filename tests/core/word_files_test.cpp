// Reading the word files: the line rule, the seed count, seed lines and load errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <variant>

#include <sys/stat.h>

#include "core/word_files.h"
#include "tests/support/case_names.h"
#include "tests/support/plain_rules.h"
#include "tests/support/temp_folder.h"
#include "tests/support/word_file_errors.h"

namespace zentrova {
namespace {

using testing::TempFolder;

// A text and the number of lines it should count as; the same cases drive both tests of LineRule.
// The count is 64 bits wide, as file line counts are checked past the 32-bit limit further down.
struct LineCase {
    std::string text;
    std::int64_t lines;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. PrintToString
// escapes CR and LF, so a failing case shows its separators instead of breaking the output.
void PrintTo(const LineCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

class LineRule : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineRule, CountsLinesAsALineReaderReturnsThem) {
    EXPECT_EQ(CountLines(GetParam().text), GetParam().lines);
    // The plain rule that the fuzz targets hold the reader against says the same.
    EXPECT_EQ(testing::PlainLines(GetParam().text).size(), static_cast<std::size_t>(GetParam().lines));
}

// A file is counted in pieces; a separator split between two must count once.
TEST_P(LineRule, CountsTheSameInTwoPiecesSplitAnywhere) {
    const std::string& text = GetParam().text;
    // The bound is inclusive, so the first or the second piece may also be empty. With
    // "a\r\nb\r\nc", the split at 2 gives "a\r" and then "\nb\r\nc": the counter has to remember
    // the CR so that the LF opening the second piece does not count as part of another line.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        LineCounter counter;
        counter.add(std::string_view(text).substr(0, split));
        counter.add(std::string_view(text).substr(split));
        EXPECT_EQ(counter.lines(), GetParam().lines) << "split at " << split;
    }
}

// CR LF or a lone CR ends a line; a lone LF is an ordinary byte. So "a\nb\nc\n" is one line, while
// "a\r\r\n" is two: "a", then an empty line ended by CR LF. Text after the last separator counts
// as a line, but a separator at the very end opens no further one. Names of cases must be unique
// within the suite, so two texts may not be spelled alike.
INSTANTIATE_TEST_SUITE_P(Cases, LineRule,
                         ::testing::Values(LineCase{"", 0}, LineCase{"a\r\nb\r\nc\r\n", 3}, LineCase{"a\r\nb\r\nc", 3},
                                           LineCase{"a\nb\nc\n", 1}, LineCase{"a\rb\rc", 3}, LineCase{"\r\n", 1},
                                           LineCase{"\r\n\r\n", 2}, LineCase{"a\r\r\n", 2}, LineCase{"\n", 1},
                                           LineCase{"a\n\r\n", 1}),
                         [](const auto& info) { return testing::Spelled(info.param.text); });

// GoogleTest constructs a fixture object for each test, so each one starts with its own folder
// member and must call writeFiles before it loads or reads anything.
class WordFilesTest : public ::testing::Test {
protected:
    void writeFiles(const std::string& words, const std::string& seeds) const {
        folder.write("words", words);
        folder.write("words2", seeds);
        folder.write("accepted", "\r\n");
    }
    TempFolder folder;
};

TEST_F(WordFilesTest, LoadsTheDictionaryAsReadAndCountsSeedLines) {
    // The mixed-case "Dog" shows two things at once: the text is kept byte for byte, yet a lookup
    // of "dog" still finds it.
    writeFiles("\r\ncat\r\nDog\r\n", "planet\r\nsilver\r\nbright\r\n");
    const auto loaded = LoadWordFiles(folder.path());
    ASSERT_TRUE(std::holds_alternative<WordFiles>(loaded));
    const auto& files = std::get<WordFiles>(loaded);
    EXPECT_EQ(files.dictionary.WordsText(), "\r\ncat\r\nDog\r\n");
    EXPECT_TRUE(files.dictionary.IsDictionaryWord("dog"));
    EXPECT_EQ(files.SeedCount, 3);
}

TEST_F(WordFilesTest, CountsBeyondSixteenBits) {
    std::string seeds;
    // 40000 is above 32767, so a count held in a signed 16-bit integer would come out as -25536.
    for (int i = 0; i < 40000; ++i) seeds += "abcdef\r\n";
    writeFiles("\r\n", seeds);
    // If loading fails, std::get throws std::bad_variant_access, which GoogleTest reports as a
    // failure of this test.
    EXPECT_EQ(std::get<WordFiles>(LoadWordFiles(folder.path())).SeedCount, 40000);
}

// Of a line longer than six bytes, only the six a round uses.
TEST_F(WordFilesTest, ReadsSeedLinesAgainFromTheStart) {
    writeFiles("\r\n", "planet\r\nsilvery\rbri\nght\r\nlast");
    // "silvery" ends at a lone CR and is cut to six bytes. In "bri\nght" the LF is part of the
    // line and takes up one of the six, leaving "bri\ngh". "last" is found although no separator
    // follows it.
    const std::vector<std::pair<int, std::string>> expected{{1, "planet"}, {2, "silver"}, {3, "bri\ngh"}, {4, "last"}};
    for (const auto& [n, line] : expected) {
        const auto read = ReadSeedLine(folder.path(), n);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << n;
        EXPECT_EQ(std::get<std::string>(read), line) << n;
    }
}

// The seed file is read in pieces of a mebibyte: lines that cross from one to the next.
TEST_F(WordFilesTest, ReadsSeedLinesAcrossPieces) {
    constexpr std::size_t kPiece = 1 << 20;
    const std::string toTheEnd(kPiece - 1, 'x');  // its CR is the piece's last byte, its LF the next one's first
    const std::string crossing = "planet" + std::string(kPiece, 'y');  // a line longer than a piece
    // Its size is 2 * kPiece + 16: kPiece + 1 for the first line with its CR LF, 7 for "cantor\r",
    // and kPiece + 8 for the crossing line with its CR LF.
    const std::string before = toTheEnd + "\r\ncantor\r" + crossing + "\r\n";
    // The line after it ends where the six bytes of the next begin, three before the end of the third piece.
    const std::string filler = std::string(3 * kPiece - 3 - before.size() - 2, 'z') + "\r\n";
    // The filler holds kPiece - 21 letters, so "abcdefgh" starts at 3 * kPiece - 3: "abc" lies in
    // the third piece and "def" in the fourth. Changing any earlier line's length without the
    // filler's formula following it would move this boundary.
    writeFiles("\r\n", before + filler + "abcdefgh\r\nlast");
    const std::vector<std::pair<int, std::string>> expected{{1, "xxxxxx"}, {2, "cantor"}, {3, "planet"},
                                                            {4, "zzzzzz"}, {5, "abcdef"}, {6, "last"}};
    for (const auto& [n, line] : expected) {
        const auto read = ReadSeedLine(folder.path(), n);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << n;
        EXPECT_EQ(std::get<std::string>(read), line) << n;
    }
    EXPECT_EQ(std::get<WordFiles>(LoadWordFiles(folder.path())).SeedCount, 6);
}

TEST_F(WordFilesTest, ASeedLineNumberBelowOneIsAnError) {
    writeFiles("\r\n", "planet\r\nsilver\r\n");
    // INT32_MIN is included because subtracting one from it to get a zero-based index would
    // overflow. The error has to carry the refused number back.
    for (const std::int32_t n : {0, -1, INT32_MIN}) {
        const auto read = ReadSeedLine(folder.path(), n);
        ASSERT_TRUE(std::holds_alternative<WordFileError>(read)) << n;
        EXPECT_EQ(std::get<WordFileError>(read),
                  (WordFileError{folder.path() / "words2", WordFileProblem::NoLineBelowOne, n}));
    }
}

// A count beyond 32 bits, without a file of 2^31 lines: the count goes on from just below.
TEST(SeedCount, IsCountedBeyondThirtyTwoBitsAndRefusedThere) {
    // Three more lines, the last without a separator, take the count from kMaxSeedCount - 1 to
    // kMaxSeedCount + 2.
    LineCounter counter(kMaxSeedCount - 1);
    counter.add("a\r\nb\r\nc");
    EXPECT_EQ(counter.lines(), kMaxSeedCount + 2);

    // Only a label for the errors: no file is written here, and the counts are passed in directly.
    const std::filesystem::path seedFile = "words2";
    EXPECT_EQ(std::get<std::int32_t>(SeedCountOf(seedFile, 1)), 1);
    EXPECT_EQ(std::get<std::int32_t>(SeedCountOf(seedFile, kMaxSeedCount)), INT32_MAX);
    // The low 32 bits of 2^40 are all zero, so a check made after narrowing would see 0 lines
    // instead of too many.
    for (const std::int64_t lines : {kMaxSeedCount + 1, counter.lines(), std::int64_t{1} << 40}) {
        const auto count = SeedCountOf(seedFile, lines);
        ASSERT_TRUE(std::holds_alternative<WordFileError>(count)) << lines;
        EXPECT_EQ(std::get<WordFileError>(count), (WordFileError{seedFile, WordFileProblem::TooManyLines}));
    }
    EXPECT_EQ(std::get<WordFileError>(SeedCountOf(seedFile, 0)),
              (WordFileError{seedFile, WordFileProblem::NoSeedWords}));
}

TEST_F(WordFilesTest, ASeedLineBeyondTheEndIsAnError) {
    writeFiles("\r\n", "planet\r\n");
    const auto read = ReadSeedLine(folder.path(), 2);
    ASSERT_TRUE(std::holds_alternative<WordFileError>(read));
    EXPECT_EQ(std::get<WordFileError>(read),
              (WordFileError{folder.path() / "words2", WordFileProblem::FewerLinesThanAtStart}));
}

struct LoadErrorCase {
    std::string name;
    // Fills the empty folder before loading; what it leaves out or makes wrong is the case itself.
    std::function<void(const TempFolder&)> prepare;
    std::string file;
    WordFileProblem problem;
};

// Without this, GoogleTest would print the struct as raw bytes, since it has no printer for it.
void PrintTo(const LoadErrorCase& c, std::ostream* out) { *out << c.name; }

class LoadErrors : public ::testing::TestWithParam<LoadErrorCase> {};

TEST_P(LoadErrors, NameTheFileAndTheProblem) {
    TempFolder folder;
    GetParam().prepare(folder);
    const auto loaded = LoadWordFiles(folder.path());
    ASSERT_TRUE(std::holds_alternative<WordFileError>(loaded));
    // No line number is given for the expected error, so that member must have its default value
    // for the two to be equal.
    EXPECT_EQ(std::get<WordFileError>(loaded), (WordFileError{folder.path() / GetParam().file, GetParam().problem}));
}

// No case writes "accepted", so the problem with "words" or "words2" must be the one reported
// regardless. Each case spoils just one of those two, which keeps the expected file unambiguous.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrors,
    ::testing::Values(LoadErrorCase{"NoDictionary", [](const TempFolder& f) { f.write("words2", "planet\r\n"); },
                                    "words", WordFileProblem::NotFound},
                      LoadErrorCase{"NoSeedFile", [](const TempFolder& f) { f.write("words", "\r\ncat\r\n"); },
                                    "words2", WordFileProblem::NotFound},
                      LoadErrorCase{"DictionaryIsAFolder",
                                    [](const TempFolder& f) {
                                        std::filesystem::create_directory(f.path() / "words");
                                        f.write("words2", "planet\r\n");
                                    },
                                    "words", WordFileProblem::Folder},
                      LoadErrorCase{"SeedFileIsAFolder",
                                    [](const TempFolder& f) {
                                        f.write("words", "\r\ncat\r\n");
                                        std::filesystem::create_directory(f.path() / "words2");
                                    },
                                    "words2", WordFileProblem::Folder},
                      LoadErrorCase{"DictionaryIsAPipe",
                                    [](const TempFolder& f) {
                                        // Opening a pipe for reading normally blocks until a
                                        // writer appears, and none does here: a loader that opened
                                        // it that way before checking its type would hang the
                                        // test. A failed ASSERT leaves only this lambda, and the
                                        // test goes on to load.
                                        ASSERT_EQ(mkfifo((f.path() / "words").c_str(), 0600), 0);
                                        f.write("words2", "planet\r\n");
                                    },
                                    "words", WordFileProblem::NotOrdinary},
                      LoadErrorCase{"EmptySeedFile",
                                    [](const TempFolder& f) {
                                        f.write("words", "\r\ncat\r\n");
                                        // The file exists and can be read but counts 0 lines,
                                        // which is reported apart from a missing file.
                                        f.write("words2", "");
                                    },
                                    "words2", WordFileProblem::NoSeedWords}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zentrova
