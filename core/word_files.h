// The dictionary `words`, the seed-word file `words2` and the accepted words `accepted` of the
// application directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "core/accepted_words.h"
#include "core/dictionary.h"
#include "core/input_file.h"

namespace zentrova {

// Why a word file could not be used: what any outside file can have (FileProblemKind), or what
// is wrong with a seed-word file's lines.
enum class WordFileProblem {
    NotFound,
    Folder,
    NotOrdinary,
    CannotOpen,
    CannotRead,
    TooLargeForMemory,
    NoSeedWords,            // a seed-word file without lines
    TooManyLines,           // a seed-word file of more than kMaxSeedCount lines
    NoLineBelowOne,         // a seed line below 1 was asked for
    FewerLinesThanAtStart,  // the seed-word file lost lines while the game ran
};

// For the window to say, in its words, before the game ends.
struct WordFileError {
    std::filesystem::path file;
    WordFileProblem problem;
    std::int32_t line = 0;  // the line asked for, for NoLineBelowOne

    friend bool operator==(const WordFileError&, const WordFileError&) = default;
};

// A word file's problem as an outside file: a file read with no limit of its own is larger
// than its limit only where it is larger than any memory.
WordFileError WordFileErrorOf(const std::filesystem::path& file, const FileProblem& problem);

// Counts lines as a text line reader returns them, over a text given in
// pieces: a line ends at CR (an LF right after it is part of the separator),
// and a separator at the very end does not begin another line.
class LineCounter {
public:
    // `separatorsSoFar` lets a count go on from where another stopped.
    explicit LineCounter(std::int64_t separatorsSoFar = 0) : separators_(separatorsSoFar) {}

    void add(std::string_view piece);
    std::int64_t lines() const { return separators_ + (openLine_ ? 1 : 0); }

private:
    std::int64_t separators_;
    bool afterCr_ = false;   // the last byte was a CR, so an LF next is part of its separator
    bool openLine_ = false;  // bytes have come since the last separator
};

std::int64_t CountLines(const std::string& text);

// The most seed lines the game counts: SeedCount is a 32-bit integer.
inline constexpr std::int64_t kMaxSeedCount = INT32_MAX;

struct WordFiles {
    Dictionary dictionary;
    std::int32_t SeedCount = 0;
    AcceptedWords accepted;
};

std::filesystem::path DictionaryPath(const std::filesystem::path& appDir);
std::filesystem::path SeedFilePath(const std::filesystem::path& appDir);
std::filesystem::path AcceptedWordsPath(const std::filesystem::path& appDir);

// Reads a whole word file as bytes.
std::variant<std::string, WordFileError> ReadWholeFile(const std::filesystem::path& file);

// The seed count of a seed-word file of `lines` lines: a file without lines,
// or with more than kMaxSeedCount, is an error.
std::variant<std::int32_t, WordFileError> SeedCountOf(const std::filesystem::path& seedFile, std::int64_t lines);

// Reads the three files, in that order; a seed-word file without lines is an
// error too, and so is a dictionary or an accepted-words file too large for
// the memory at hand. An empty accepted-words file accepts no word.
std::variant<WordFiles, WordFileError> LoadWordFiles(const std::filesystem::path& appDir);

// A round takes its six letters from the first six bytes of its seed line.
inline constexpr std::size_t kSeedLineBytes = 6;

// The first kSeedLineBytes bytes of line n (from 1) of the seed-word file, or
// the whole line where it is shorter, read again from the start of the file;
// a line number below 1 is an error.
std::variant<std::string, WordFileError> ReadSeedLine(const std::filesystem::path& appDir, std::int32_t n);

}  // namespace zentrova
