// Wave playback on SDL's audio: files read without waiting on them, played on the audio thread.
#include "system/wave_playback.h"

#include <thread>

#include "system/audio_session.h"
#include "system/sound_file.h"

namespace zentrova {

void Roll(const std::filesystem::path& WaveFile) {
    auto bytes = ReadSoundFile(WaveFile);
    if (bytes) AudioSession::Instance().playToTheEnd(std::move(*bytes));
}

void RollWhile(const std::filesystem::path& WaveFile, const std::function<void()>& work) {
    const std::jthread sound([&WaveFile] { Roll(WaveFile); });
    work();
}

void PlayWithoutWaiting(const std::filesystem::path& WaveFile) {
    auto bytes = ReadSoundFile(WaveFile);
    if (bytes) AudioSession::Instance().playAfterLast(std::move(*bytes));
}

void StopAudio() { AudioSession::Instance().stop(); }

}  // namespace zentrova
