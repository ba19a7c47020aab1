// Reading the word files and answering dictionary lookups.
#include "word_files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <istream>
#include <sstream>

namespace zentrova {
namespace {

const std::string kCrLf = "\r\n";

char FoldByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One line as a text line reader returns it; false at the end of the input.
bool ReadLine(std::istream& in, std::string& line) {
    if (in.peek() == std::char_traits<char>::eof()) return false;
    std::getline(in, line, '\r');
    if (in.peek() == '\n') in.get();
    return true;
}

std::optional<WordFileError> CheckReadable(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return WordFileError{file, "cannot be found"};
    if (std::filesystem::is_directory(status)) return WordFileError{file, "is a folder, not a file"};
    return std::nullopt;
}

std::variant<std::ifstream, WordFileError> OpenForReading(const std::filesystem::path& file) {
    if (auto error = CheckReadable(file)) return *error;
    std::ifstream in(file, std::ios::binary);
    if (!in) return WordFileError{file, "cannot be opened for reading"};
    return in;
}

}  // namespace

std::string WordFileError::message() const {
    return "The word file '" + file.string() + "' " + problem + ".";
}

std::string FoldCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), FoldByte);
    return text;
}

Dictionary::Dictionary(std::string wordsText)
    : wordsText_(std::move(wordsText)), foldedText_(FoldCase(wordsText_)) {
    std::size_t separators = 0;
    for (std::size_t at = foldedText_.find(kCrLf); at != std::string::npos; at = foldedText_.find(kCrLf, at + 2)) {
        ++separators;
    }
    lines_.reserve(separators);
    // Texts holding a CR are left out: a candidate with a CR is answered by
    // the plain search instead (the game never asks for one).
    std::size_t start = foldedText_.find(kCrLf);
    while (start != std::string::npos) {
        const std::size_t from = start + kCrLf.size();
        const std::size_t next = foldedText_.find(kCrLf, from);
        if (next == std::string::npos) break;
        if (foldedText_.find('\r', from) == next) lines_.insert(foldedText_, from, next - from);
        start = next;
    }
}

bool Dictionary::IsDictionaryWord(const std::string& candidate) const {
    // Short candidates, every one a round asks about, are folded on the stack.
    constexpr std::size_t kShort = 16;
    if (candidate.size() <= kShort && candidate.find('\r') == std::string::npos) {
        std::array<char, kShort> folded;
        std::transform(candidate.begin(), candidate.end(), folded.begin(), FoldByte);
        return lines_.contains(foldedText_, std::string_view(folded.data(), candidate.size()));
    }
    const std::string folded = FoldCase(candidate);
    if (folded.find('\r') != std::string::npos) {
        return foldedText_.find(kCrLf + folded + kCrLf) != std::string::npos;
    }
    return lines_.contains(foldedText_, folded);
}

std::int32_t CountLines(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::int32_t count = 0;
    while (ReadLine(in, line)) ++count;
    return count;
}

std::filesystem::path DictionaryPath(const std::filesystem::path& appDir) { return appDir / "words"; }
std::filesystem::path SeedFilePath(const std::filesystem::path& appDir) { return appDir / "words2"; }

std::variant<std::string, WordFileError> ReadWholeFile(const std::filesystem::path& file) {
    auto opened = OpenForReading(file);
    if (auto* error = std::get_if<WordFileError>(&opened)) return *error;
    auto& in = std::get<std::ifstream>(opened);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return WordFileError{file, "cannot be read"};
    return std::move(bytes).str();
}

std::variant<WordFiles, WordFileError> LoadWordFiles(const std::filesystem::path& appDir) {
    auto wordsText = ReadWholeFile(DictionaryPath(appDir));
    if (auto* error = std::get_if<WordFileError>(&wordsText)) return *error;

    const auto seedFile = SeedFilePath(appDir);
    auto opened = OpenForReading(seedFile);
    if (auto* error = std::get_if<WordFileError>(&opened)) return *error;
    auto& in = std::get<std::ifstream>(opened);
    std::string line;
    std::int32_t seedCount = 0;
    while (ReadLine(in, line)) ++seedCount;
    if (in.bad()) return WordFileError{seedFile, "cannot be read"};
    if (seedCount == 0) return WordFileError{seedFile, "holds no seed words"};

    return WordFiles{Dictionary(std::move(std::get<std::string>(wordsText))), seedCount};
}

std::variant<std::string, WordFileError> ReadSeedLine(const std::filesystem::path& appDir,
                                                      std::int32_t n) {
    const auto seedFile = SeedFilePath(appDir);
    auto opened = OpenForReading(seedFile);
    if (auto* error = std::get_if<WordFileError>(&opened)) return *error;
    auto& in = std::get<std::ifstream>(opened);
    std::string line;
    for (std::int32_t read = 0; read < n; ++read) {
        if (!ReadLine(in, line)) {
            return WordFileError{seedFile, in.bad() ? "cannot be read" : "has fewer lines than it had when the game started"};
        }
    }
    return line;
}

}  // namespace zentrova
