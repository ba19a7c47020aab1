// Wave playback on SDL's audio: files read without waiting on them, one device a sound.
#include "wave_playback.h"

#include "audio_session.h"
#include "sound_file.h"

namespace zentrova {
namespace {

std::unique_ptr<LoadedWave> Load(const std::filesystem::path& file) {
    const auto bytes = ReadOrdinaryFile(file);
    return bytes ? LoadWave(*bytes) : nullptr;
}

}  // namespace

void Roll(const std::filesystem::path& WaveFile) {
    const auto wave = Load(WaveFile);
    if (!wave) return;
    auto& session = AudioSession::Instance();
    SoundVoice* const voice = session.play(*wave);
    if (voice == nullptr) return;
    voice->waitUntilPlayed();
    // Closing lets the device's buffers play out, which the caller need not wait for.
    session.close(voice);
}

void PlayWithoutWaiting(const std::filesystem::path& WaveFile) {
    const auto wave = Load(WaveFile);
    if (wave) AudioSession::Instance().playAfterLast(*wave);
}

void StopAudio() { AudioSession::Instance().stop(); }

}  // namespace zentrova
