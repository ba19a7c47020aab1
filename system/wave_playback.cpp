// Wave playback on SDL's audio: files read without waiting on them, played on the audio thread.
#include "wave_playback.h"

#include "audio_session.h"
#include "sound_file.h"

namespace zentrova {

void Roll(const std::filesystem::path& WaveFile) {
    auto bytes = ReadOrdinaryFile(WaveFile);
    if (bytes) AudioSession::Instance().playToTheEnd(std::move(*bytes));
}

void PlayWithoutWaiting(const std::filesystem::path& WaveFile) {
    auto bytes = ReadOrdinaryFile(WaveFile);
    if (bytes) AudioSession::Instance().playAfterLast(std::move(*bytes));
}

void StopAudio() { AudioSession::Instance().stop(); }

}  // namespace zentrova
