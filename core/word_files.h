// The dictionary `words` and the seed-word file `words2` of the application directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "line_set.h"

namespace zentrova {

// Why a word file could not be used, for the window to show before the game ends.
struct WordFileError {
    std::filesystem::path file;
    std::string problem;  // "cannot be found", "is a folder, not a file", ...

    std::string message() const;  // "The word file '<path>' <problem>."
};

// Answers "is this a dictionary word?" exactly as a case-insensitive search
// of the text for CR LF + candidate + CR LF would, from a set built once.
class Dictionary {
public:
    Dictionary() = default;
    explicit Dictionary(std::string wordsText);

    const std::string& WordsText() const { return wordsText_; }
    bool IsDictionaryWord(const std::string& candidate) const;

private:
    std::string wordsText_;
    std::string foldedText_;  // A-Z folded to a-z
    LineSet lines_;           // the texts between consecutive CR LF of foldedText_
};

// A-Z folded to a-z; every other byte as it is.
std::string FoldCase(std::string text);

// How many lines a text line reader returns: a line ends at CR (an LF right
// after it is part of the separator), and a separator at the very end does
// not begin another line.
std::int32_t CountLines(const std::string& text);

struct WordFiles {
    Dictionary dictionary;
    std::int32_t SeedCount = 0;
};

std::filesystem::path DictionaryPath(const std::filesystem::path& appDir);
std::filesystem::path SeedFilePath(const std::filesystem::path& appDir);

// Reads a whole file as bytes.
std::variant<std::string, WordFileError> ReadWholeFile(const std::filesystem::path& file);

// Reads both files; a seed-word file without lines is an error too.
std::variant<WordFiles, WordFileError> LoadWordFiles(const std::filesystem::path& appDir);

// Line n (from 1) of the seed-word file, read again from the start of the file.
std::variant<std::string, WordFileError> ReadSeedLine(const std::filesystem::path& appDir, std::int32_t n);

}  // namespace zentrova
