// The files of the application directory: every path into it is formed from this table.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace zentrova {

enum class AppFile { Dictionary, SeedFile, AcceptedWords, StartSound, NewGameSound, LetterSound, BeepSound, Help };

struct AppFileEntry {
    AppFile file;
    std::string_view relativePath;
};

// In the order of `AppFile`.
inline constexpr std::array<AppFileEntry, 8> kAppFiles{{
    {AppFile::Dictionary, "words"},
    {AppFile::SeedFile, "words2"},
    {AppFile::AcceptedWords, "accepted"},           // words that score and take no slot
    {AppFile::StartSound, "audio/start.wav"},       // when the game window opens
    {AppFile::NewGameSound, "audio/new.wav"},       // at New Game
    {AppFile::LetterSound, "audio/alphabets.wav"},  // at each letter press
    {AppFile::BeepSound, "audio/beep.wav"},         // the beep: a right word, the time-out
    {AppFile::Help, "help/Zentrova.html"},
}};

constexpr bool InTableOrder() {
    for (std::size_t i = 0; i < kAppFiles.size(); ++i) {
        if (kAppFiles[i].file != static_cast<AppFile>(i)) return false;
    }
    return true;
}
static_assert(InTableOrder());

inline std::filesystem::path AppFilePath(const std::filesystem::path& appDir, AppFile file) {
    return appDir / kAppFiles[static_cast<std::size_t>(file)].relativePath;
}

}  // namespace zentrova
