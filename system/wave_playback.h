// Playing one wave file to its end while the caller waits.
#pragma once

#include <filesystem>

namespace zentrova {

// Plays WaveFile from start to end and returns when the sound has ended.
// A file or device that cannot be used is skipped without a word.
void Roll(const std::filesystem::path& WaveFile);

}  // namespace zentrova
