// The callback that hands a sound to its device.
#include "system/sound_voice.h"

#include <algorithm>
#include <cstring>

namespace zentrova {

SoundVoice::SoundVoice(const Uint8* samples, Uint32 length, std::function<void()> playedOut)
    : samples_(samples, samples + length), playedOutCallback_(std::move(playedOut)) {}

void SoundVoice::Fill(void* self, Uint8* stream, int length) {
    auto& voice = *static_cast<SoundVoice*>(self);
    const auto wanted = static_cast<std::size_t>(length);
    std::unique_lock lock(voice.mutex_);
    const std::size_t given = std::min(wanted, voice.samples_.size() - voice.position_);
    std::memcpy(stream, voice.samples_.data() + voice.position_, given);
    std::memset(stream + given, 0, wanted - given);
    voice.position_ += given;
    if (given > 0) return;
    // Counted under the lock, so that append sees silence given once it has been given.
    const int silent = voice.silentBuffers_.fetch_add(1) + 1;
    lock.unlock();
    if (silent == kSilentBuffersPlayedOut && voice.playedOutCallback_) voice.playedOutCallback_();
}

bool SoundVoice::append(const Uint8* samples, Uint32 length) {
    const std::lock_guard lock(mutex_);
    if (silentBuffers_.load() > 0) return false;
    samples_.insert(samples_.end(), samples, samples + length);
    return true;
}

}  // namespace zentrova
