// Playing a wave file: to its end while the caller waits, or without waiting.
#pragma once

#include <filesystem>
#include <functional>

namespace zentrova {

// Plays WaveFile from start to end and returns when the sound has ended.
// A file or device that cannot be used is skipped without a word.
void Roll(const std::filesystem::path& WaveFile);

// Plays WaveFile to its end, as Roll does, on a thread of its own while `work` runs on the
// calling thread; returns when both are done.
void RollWhile(const std::filesystem::path& WaveFile, const std::function<void()>& work);

// Starts WaveFile and returns at once; a sound started while the last one still
// plays follows it. Skipped without a word like Roll.
void PlayWithoutWaiting(const std::filesystem::path& WaveFile);

// SDL's audio is started by the first sound and kept for the process. This closes
// every device and stops it; the next sound starts it again, reading the environment afresh.
void StopAudio();

}  // namespace zentrova
