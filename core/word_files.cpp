// Reading the word files and answering dictionary lookups.
#include "word_files.h"

#include <fstream>
#include <istream>
#include <sstream>

namespace zentrova {
namespace {

const std::string kCrLf = "\r\n";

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
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

Dictionary::Dictionary(std::string wordsText) : wordsText_(std::move(wordsText)) {
    // Texts holding a CR are left out: a candidate with a CR is answered by
    // the plain search instead (the game never asks for one).
    std::size_t start = wordsText_.find(kCrLf);
    while (start != std::string::npos) {
        const std::size_t from = start + kCrLf.size();
        const std::size_t next = wordsText_.find(kCrLf, from);
        if (next == std::string::npos) break;
        std::string_view line(wordsText_.data() + from, next - from);
        if (line.find('\r') == std::string_view::npos) lines_.insert(FoldCase(std::string(line)));
        start = next;
    }
}

bool Dictionary::IsDictionaryWord(const std::string& candidate) const {
    if (candidate.find('\r') != std::string::npos) {
        return FoldCase(wordsText_).find(FoldCase(kCrLf + candidate + kCrLf)) != std::string::npos;
    }
    return lines_.contains(FoldCase(candidate));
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
