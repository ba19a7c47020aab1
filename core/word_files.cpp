// Reading the word files and answering dictionary lookups.
#include "word_files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <istream>
#include <sstream>

#include "app_files.h"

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

std::int32_t CountLinesOf(std::istream& in) {
    std::string line;
    std::int32_t count = 0;
    while (ReadLine(in, line)) ++count;
    return count;
}

std::optional<WordFileError> CheckReadable(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return WordFileError{file, "cannot be found"};
    if (std::filesystem::is_directory(status)) return WordFileError{file, "is a folder, not a file"};
    // A pipe or a device would hold the game at its first read.
    if (!std::filesystem::is_regular_file(status)) return WordFileError{file, "is not an ordinary file"};
    return std::nullopt;
}

std::variant<std::ifstream, WordFileError> OpenForReading(const std::filesystem::path& file) {
    if (auto error = CheckReadable(file)) return *error;
    std::ifstream in(file, std::ios::binary);
    if (!in) return WordFileError{file, "cannot be opened for reading"};
    return in;
}

}  // namespace

std::string WordFileError::message() const { return "The word file '" + file.string() + "' " + problem + "."; }

std::string FoldCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), FoldByte);
    return text;
}

Dictionary::Dictionary(std::string wordsText) : wordsText_(std::move(wordsText)), foldedText_(FoldCase(wordsText_)) {
    // Walks the CRs. Texts holding a lone CR are left out: a candidate with a
    // CR is answered by the plain search instead (the game never asks for one).
    std::vector<LineSet::Line> lines;
    lines.reserve(foldedText_.size() / 8);
    std::size_t lineStart = std::string::npos;  // just after the last CR LF
    bool holdsCr = false;
    for (std::size_t cr = foldedText_.find('\r'); cr != std::string::npos; cr = foldedText_.find('\r', cr + 1)) {
        if (cr + 1 < foldedText_.size() && foldedText_[cr + 1] == '\n') {
            if (lineStart != std::string::npos && !holdsCr) lines.push_back({lineStart, cr - lineStart});
            lineStart = cr + 2;
            holdsCr = false;
        } else {
            holdsCr = true;
        }
    }
    lines_ = LineSet(foldedText_, lines);
}

bool Dictionary::IsDictionaryWord(const std::string& candidate) const {
    // Short candidates, every one a round asks about, are folded on the stack.
    constexpr std::size_t kShort = 16;
    if (candidate.size() <= kShort) {
        std::array<char, kShort> folded;
        bool holdsCr = false;
        for (std::size_t i = 0; i < candidate.size(); ++i) {
            holdsCr |= candidate[i] == '\r';
            folded[i] = FoldByte(candidate[i]);
        }
        if (!holdsCr) return lines_.contains(foldedText_, std::string_view(folded.data(), candidate.size()));
    }
    const std::string folded = FoldCase(candidate);
    if (folded.find('\r') != std::string::npos) {
        return foldedText_.find(kCrLf + folded + kCrLf) != std::string::npos;
    }
    return lines_.contains(foldedText_, folded);
}

std::int32_t CountLines(const std::string& text) {
    std::istringstream in(text);
    return CountLinesOf(in);
}

std::filesystem::path DictionaryPath(const std::filesystem::path& appDir) {
    return AppFilePath(appDir, AppFile::Dictionary);
}
std::filesystem::path SeedFilePath(const std::filesystem::path& appDir) {
    return AppFilePath(appDir, AppFile::SeedFile);
}

std::variant<std::string, WordFileError> ReadWholeFile(const std::filesystem::path& file) {
    auto opened = OpenForReading(file);
    if (auto* error = std::get_if<WordFileError>(&opened)) return *error;
    auto& in = std::get<std::ifstream>(opened);
    // One read of the size the file has now, then whatever it has grown by since.
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(file, sizeUnknown);
    std::string bytes(sizeUnknown ? 0 : static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (!in.eof() && !in.bad()) {
        in.clear();
        std::ostringstream rest;
        rest << in.rdbuf();
        bytes += std::move(rest).str();
    }
    if (in.bad()) return WordFileError{file, "cannot be read"};
    return bytes;
}

std::variant<WordFiles, WordFileError> LoadWordFiles(const std::filesystem::path& appDir) {
    auto wordsText = ReadWholeFile(DictionaryPath(appDir));
    if (auto* error = std::get_if<WordFileError>(&wordsText)) return *error;

    const auto seedFile = SeedFilePath(appDir);
    auto opened = OpenForReading(seedFile);
    if (auto* error = std::get_if<WordFileError>(&opened)) return *error;
    auto& in = std::get<std::ifstream>(opened);
    const std::int32_t seedCount = CountLinesOf(in);
    if (in.bad()) return WordFileError{seedFile, "cannot be read"};
    if (seedCount == 0) return WordFileError{seedFile, "holds no seed words"};

    return WordFiles{Dictionary(std::move(std::get<std::string>(wordsText))), seedCount};
}

std::variant<std::string, WordFileError> ReadSeedLine(const std::filesystem::path& appDir, std::int32_t n) {
    const auto seedFile = SeedFilePath(appDir);
    auto opened = OpenForReading(seedFile);
    if (auto* error = std::get_if<WordFileError>(&opened)) return *error;
    auto& in = std::get<std::ifstream>(opened);
    std::string line;
    for (std::int32_t read = 0; read < n; ++read) {
        if (!ReadLine(in, line)) {
            return WordFileError{seedFile,
                                 in.bad() ? "cannot be read" : "has fewer lines than it had when the game started"};
        }
    }
    return line;
}

}  // namespace zentrova
