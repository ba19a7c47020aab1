// The accepted words: loaded beside the dictionary, and asked as the dictionary is asked.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/word_files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/word_file_errors.h"

namespace zentrova {
namespace {

using testing::TempFolder;

WordFiles LoadWith(const TempFolder& folder, const std::string& acceptedText) {
    folder.write("words", "\r\ncat\r\nact\r\n");
    folder.write("words2", "cantor\r\n");
    folder.write("accepted", acceptedText);
    auto loaded = LoadWordFiles(folder.path());
    if (auto* error = std::get_if<WordFileError>(&loaded)) {
        ADD_FAILURE() << Describe(*error);
        return {};
    }
    return std::get<WordFiles>(std::move(loaded));
}

struct Entry {
    const char* text;
    bool accepted;
};

TEST(AcceptedWords, AreTheWholeLinesOfTheirFileAfterACrLfWithoutRegardToCase) {
    TempFolder folder;
    // "mum" has no CR LF before it, "tyre" none after it: neither is a word of the file.
    const WordFiles files = LoadWith(folder, "mum\r\nColour\r\ngrey\r\nkerb \r\naxe\r\ntyre");
    const std::vector<Entry> entries{
        {"colour", true}, {"COLOUR", true}, {"grey", true},       {"axe", true},  {"mum", false},
        {"tyre", false},  {"kerb", false},  {"kerb ", true},      {"gre", false}, {"greys", false},
        {"", false},      {"cat", false},   {"colourful", false},
    };
    for (const Entry& entry : entries) {
        EXPECT_EQ(files.accepted.IsAcceptedWord(entry.text), entry.accepted) << '"' << entry.text << '"';
    }
    // The dictionary alone decides the slots: an accepted word is not a dictionary word.
    EXPECT_FALSE(files.dictionary.IsDictionaryWord("colour"));
    EXPECT_TRUE(files.dictionary.IsDictionaryWord("cat"));
}

TEST(AcceptedWords, AnEmptyFileAcceptsNoWord) {
    for (const std::string text : {"", "\r\n"}) {
        TempFolder folder;
        const WordFiles files = LoadWith(folder, text);
        EXPECT_EQ(files.SeedCount, 1);
        for (const char* entry : {"", "cat", "colour"}) EXPECT_FALSE(files.accepted.IsAcceptedWord(entry)) << entry;
    }
}

// Words longer than a round asks for are still whole lines of the file.
TEST(AcceptedWords, AnswerForEntriesOfAnyLength) {
    TempFolder folder;
    const WordFiles files = LoadWith(folder, "\r\nmum\r\ncolours\r\n" + std::string(100, 'x') + "\r\n");
    EXPECT_TRUE(files.accepted.IsAcceptedWord("mum"));
    EXPECT_TRUE(files.accepted.IsAcceptedWord("colours"));
    EXPECT_TRUE(files.accepted.IsAcceptedWord(std::string(100, 'X')));
    EXPECT_FALSE(files.accepted.IsAcceptedWord(std::string(99, 'x')));
}

TEST(AcceptedWords, AMissingFileIsAnErrorNamingIt) {
    TempFolder folder;
    folder.write("words", "\r\ncat\r\n");
    folder.write("words2", "cantor\r\n");
    const auto loaded = LoadWordFiles(folder.path());
    ASSERT_TRUE(std::holds_alternative<WordFileError>(loaded));
    EXPECT_EQ(std::get<WordFileError>(loaded), (WordFileError{folder.path() / "accepted", WordFileProblem::NotFound}));
    EXPECT_EQ(AcceptedWordsPath(folder.path()), folder.path() / "accepted");
}

}  // namespace
}  // namespace zentrova
