// The callback that hands a sound to its device, and the wait for its end.
#include "sound_voice.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace zentrova {

SoundVoice::SoundVoice(const Uint8* samples, Uint32 length) : samples_(samples, samples + length) {}

void SoundVoice::begin(const SDL_AudioSpec& device, Clock::duration margin) {
    const std::lock_guard lock(mutex_);
    silence_ = device.silence;
    frameBytes_ = std::max(1u, Uint32(SDL_AUDIO_BITSIZE(device.format) / 8 * device.channels));
    rate_ = std::max(1, device.freq);
    end_ = Clock::now() + lengthOf(Uint32(samples_.size()));
    deadline_ = end_ + margin;
}

SoundVoice::Clock::duration SoundVoice::lengthOf(Uint32 bytes) const {
    const Uint32 wholeFrames = bytes / frameBytes_;  // a part of a frame is never played
    const double seconds = double(wholeFrames) / rate_;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

void SoundVoice::Fill(void* self, Uint8* stream, int length) {
    auto& voice = *static_cast<SoundVoice*>(self);
    const auto wanted = static_cast<std::size_t>(length);
    const std::size_t given = std::min(wanted, voice.samples_.size() - voice.position_);
    std::memcpy(stream, voice.samples_.data() + voice.position_, given);
    std::memset(stream + given, voice.silence_, wanted - given);
    voice.position_ += given;
    if (given > 0) return;
    const std::lock_guard lock(voice.mutex_);
    if (voice.handedOver_) return;
    voice.handedOver_ = Clock::now();
    voice.changed_.notify_all();
}

bool SoundVoice::append(const Uint8* samples, Uint32 length) {
    const std::lock_guard lock(mutex_);
    if (handedOver_) return false;
    samples_.insert(samples_.end(), samples, samples + length);
    end_ += lengthOf(length);
    deadline_ += lengthOf(length);
    changed_.notify_all();
    return true;
}

void SoundVoice::waitUntilPlayed(Clock::duration beyond) {
    std::unique_lock lock(mutex_);
    // The deadline moves when samples are appended: each wake reads it again.
    while (!handedOver_ && Clock::now() < deadline_ + beyond) changed_.wait_until(lock, deadline_ + beyond);
    // A device that takes samples faster than they play (SDL's dummy and disk drivers
    // are near it) does not make the sound shorter.
    const auto end = handedOver_ ? std::min(std::max(*handedOver_, end_), deadline_ + beyond) : deadline_ + beyond;
    lock.unlock();
    std::this_thread::sleep_until(end);
}

}  // namespace zentrova
