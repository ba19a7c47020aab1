// Word files of every bad kind, made in the test, and what the game makes of each.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/word_column.h"
#include "core/word_files.h"
#include "tests/support/temp_folder.h"

namespace zentrova::testing {

using ColumnWords = std::array<std::vector<std::string>, kColumnCount>;

// Word files that load, however odd, and the round they give. The contents
// are made on demand: some are 50 MB.
struct OddWordFiles {
    std::string name;
    std::function<std::string()> words;
    std::function<std::string()> seeds;
    std::int32_t seedCount;
    std::int32_t pick;     // the seed line the round draws
    std::string seedLine;  // that line as read
    ColumnWords found;     // the round's words, column by column
};
std::vector<OddWordFiles> OddWordFileCases();

// Word files the game cannot use: the error names the file and the problem.
struct UnusableWordFiles {
    std::string name;
    std::function<void(const TempFolder&)> prepare;
    std::string file;  // "words", "words2" or "accepted"
    WordFileProblem problem;
    bool unreadable = false;  // only an unprivileged user is refused it
};
std::vector<UnusableWordFiles> UnusableWordFileCases();

// The other file of a case that spoils only one: a dictionary and a seed
// "cantor" that give the round kGoodWords.
extern const std::string kGoodDictionary;
extern const std::string kGoodSeeds;
extern const ColumnWords kGoodWords;

// Takes away every permission on `file`.
void MakeUnreadable(const std::filesystem::path& file);

// Puts a link to a file whose every read fails (EIO) in place of `file`.
void MakeReadFail(const std::filesystem::path& file);

// About `bytes` of dictionary lines of seven letters, each line different.
std::string SevenLetterDictionary(std::size_t bytes);
// The same with lines of six letters, the longest a round asks for: each one takes room in the lookup table.
std::string SixLetterDictionary(std::size_t bytes);

}  // namespace zentrova::testing
