// Reading the word files.
#include "core/word_files.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/app_files.h"
#include "core/game_controls.h"

namespace zentrova {

// Loads the word files for a game and later fetches single lines of the seed-word file.
// LoadWordFiles reads two of the files whole and turns them into lookup sets, while the seed-word
// file is streamed in pieces just to count its lines. ReadSeedLine opens that file afresh for each
// line and walks it the same way, so both must split lines alike: CR ends a line, an LF right
// after it belongs to the separator, and a lone LF is an ordinary byte. Failures come back as
// values that name the file.
static_assert(kSeedLineBytes == kLetterCount, "a seed line gives one letter to each letter button");

namespace {

// Seed-word files are read in pieces of at most this size; the shipped one
// in a single read.
constexpr std::size_t kSeedPiece = 1 << 20;

std::variant<InputFile, WordFileError> OpenForReading(const std::filesystem::path& file) {
    auto opened = InputFile::Open(file);
    if (const auto* problem = std::get_if<FileProblem>(&opened)) return WordFileErrorOf(file, *problem);
    // The move hands over the descriptor and leaves -1 behind, so it is closed once, by the
    // caller's InputFile.
    return std::get<InputFile>(std::move(opened));
}

// Room for the whole file when it is small, one piece of it otherwise.
std::size_t PieceSize(const InputFile& in) {
    // The extra byte keeps the room above zero for an empty file, since a read with no room
    // returns 0 and would pass for the end. A 600-byte file gets 601 bytes, a 2 MiB file 1048576.
    return static_cast<std::size_t>(std::min<std::uint64_t>(in.size() + 1, kSeedPiece));
}

// What a word file's text gives (its lookup set), or the file named when the memory at hand
// cannot hold that.
template <typename Built>
std::variant<Built, WordFileError> BuildFrom(std::string text, const std::filesystem::path& file) {
    try {
        return Built(std::move(text));
    } catch (const std::bad_alloc&) {
        return WordFileError{file, WordFileProblem::TooLargeForMemory};
    } catch (const std::length_error&) {
        // Containers and strings throw this instead of bad_alloc when asked for more than their
        // max_size.
        return WordFileError{file, WordFileProblem::TooLargeForMemory};
    }
}

}  // namespace

WordFileError WordFileErrorOf(const std::filesystem::path& file, const FileProblem& problem) {
    switch (problem.kind) {
        case FileProblemKind::NotFound:
            return {file, WordFileProblem::NotFound};
        case FileProblemKind::Folder:
            return {file, WordFileProblem::Folder};
        case FileProblemKind::NotOrdinary:
            return {file, WordFileProblem::NotOrdinary};
        case FileProblemKind::CannotOpen:
            return {file, WordFileProblem::CannotOpen};
        case FileProblemKind::CannotRead:
            return {file, WordFileProblem::CannotRead};
        case FileProblemKind::LargerThanLimit:
        case FileProblemKind::TooLargeForMemory:
            return {file, WordFileProblem::TooLargeForMemory};
    }
    // Reached just for a value outside the enumerators. Without a default case, compilers can warn
    // when a new kind is left out above.
    return {file, WordFileProblem::CannotRead};
}

// Pieces may be cut anywhere, even between CR and LF, so afterCr_ carries the last byte's kind
// over. With "AB\r" then "\n", the first piece adds one separator and closes the line; the second
// is one byte long, finds afterCr_ set and leaves the line closed. An empty piece changes nothing.
void LineCounter::add(std::string_view piece) {
    if (piece.empty()) return;
    separators_ += std::count(piece.begin(), piece.end(), '\r');
    const char last = piece.back();
    const bool lfOfSeparator = last == '\n' && (piece.size() > 1 ? piece[piece.size() - 2] == '\r' : afterCr_);
    openLine_ = last != '\r' && !lfOfSeparator;
    afterCr_ = last == '\r';
}

std::int64_t CountLines(const std::string& text) {
    LineCounter counter;
    counter.add(text);
    return counter.lines();
}

std::filesystem::path DictionaryPath(const std::filesystem::path& appDir) {
    return AppFilePath(appDir, AppFile::Dictionary);
}
std::filesystem::path SeedFilePath(const std::filesystem::path& appDir) {
    return AppFilePath(appDir, AppFile::SeedFile);
}
std::filesystem::path AcceptedWordsPath(const std::filesystem::path& appDir) {
    return AppFilePath(appDir, AppFile::AcceptedWords);
}

std::variant<std::string, WordFileError> ReadWholeFile(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    if (const auto* problem = std::get_if<FileProblem>(&bytes)) return WordFileErrorOf(file, *problem);
    return std::get<std::string>(std::move(bytes));
}

// Both bounds are tested on the 64-bit count before it is narrowed.
std::variant<std::int32_t, WordFileError> SeedCountOf(const std::filesystem::path& seedFile, std::int64_t lines) {
    if (lines == 0) return WordFileError{seedFile, WordFileProblem::NoSeedWords};
    if (lines > kMaxSeedCount) return WordFileError{seedFile, WordFileProblem::TooManyLines};
    return static_cast<std::int32_t>(lines);
}

// The first failure ends the load. All three files are read before either set is built, so an
// unreadable one is reported without that work.
std::variant<WordFiles, WordFileError> LoadWordFiles(const std::filesystem::path& appDir) {
    const auto dictionaryFile = DictionaryPath(appDir);
    auto wordsText = ReadWholeFile(dictionaryFile);
    if (auto* error = std::get_if<WordFileError>(&wordsText)) return *error;

    const auto seedFile = SeedFilePath(appDir);
    auto opened = OpenForReading(seedFile);
    if (auto* error = std::get_if<WordFileError>(&opened)) return *error;
    auto& in = std::get<InputFile>(opened);
    LineCounter counter;
    const std::size_t pieceSize = PieceSize(in);
    const auto piece = std::make_unique_for_overwrite<char[]>(pieceSize);
    for (;;) {
        const auto got = in.read(piece.get(), pieceSize);
        if (!got) return WordFileError{seedFile, WordFileProblem::CannotRead};
        if (*got == 0) break;
        // The buffer starts uninitialised, so the view covers just the bytes this read delivered.
        counter.add(std::string_view(piece.get(), *got));
    }
    const auto seedCount = SeedCountOf(seedFile, counter.lines());
    if (const auto* error = std::get_if<WordFileError>(&seedCount)) return *error;

    const auto acceptedFile = AcceptedWordsPath(appDir);
    auto acceptedText = ReadWholeFile(acceptedFile);
    if (auto* error = std::get_if<WordFileError>(&acceptedText)) return *error;

    auto dictionary = BuildFrom<Dictionary>(std::get<std::string>(std::move(wordsText)), dictionaryFile);
    if (auto* error = std::get_if<WordFileError>(&dictionary)) return *error;
    auto accepted = BuildFrom<AcceptedWords>(std::get<std::string>(std::move(acceptedText)), acceptedFile);
    if (auto* error = std::get_if<WordFileError>(&accepted)) return *error;
    return WordFiles{std::get<Dictionary>(std::move(dictionary)), std::get<std::int32_t>(seedCount),
                     std::get<AcceptedWords>(std::move(accepted))};
}

std::variant<std::string, WordFileError> ReadSeedLine(const std::filesystem::path& appDir, std::int32_t n) {
    const auto seedFile = SeedFilePath(appDir);
    if (n < 1) return WordFileError{seedFile, WordFileProblem::NoLineBelowOne, n};
    auto opened = OpenForReading(seedFile);
    if (auto* error = std::get_if<WordFileError>(&opened)) return *error;
    auto& in = std::get<InputFile>(opened);

    // Walks the separators up to line n, keeps the bytes of line n that a round
    // uses, and reads on past the rest of that line without keeping it.
    const std::size_t pieceSize = PieceSize(in);
    const auto piece = std::make_unique_for_overwrite<char[]>(pieceSize);
    std::int32_t lineAt = 1;  // the line that the next byte belongs to
    bool afterCr = false;
    std::string line;
    for (;;) {
        const auto got = in.read(piece.get(), pieceSize);
        if (!got) return WordFileError{seedFile, WordFileProblem::CannotRead};
        if (*got == 0) break;
        const char* at = piece.get();
        const char* const end = at + *got;
        // The last piece ended in CR, so this LF completes that separator and is no part of the
        // line.
        if (afterCr && *at == '\n') ++at;
        afterCr = false;
        while (at < end) {
            const auto* cr = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
            if (lineAt == n) {
                const char* const lineEnd = cr ? cr : end;
                // A line may arrive over several pieces: with 4 bytes kept, at most 2 more are
                // taken. The kept length cannot pass kSeedLineBytes, so the subtraction does not
                // wrap.
                line.append(at, std::min(static_cast<std::size_t>(lineEnd - at), kSeedLineBytes - line.size()));
                if (cr) return line;
                break;
            }
            if (!cr) break;
            // Line n leaves this loop above, so lineAt cannot go past n.
            ++lineAt;
            at = cr + 1;
            if (at == end) {
                // Whether an LF follows is known only from the next piece.
                afterCr = true;
            } else if (*at == '\n') {
                ++at;
            }
        }
    }
    // A last line without its separator is a line; nothing after the last separator is none.
    if (lineAt == n && !line.empty()) return line;
    return WordFileError{seedFile, WordFileProblem::FewerLinesThanAtStart};
}

}  // namespace zentrova
