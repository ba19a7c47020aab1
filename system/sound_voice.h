// One sound on its own SDL device: the device's callback hands the samples over, and
// whoever waits for the sound learns when it has been played.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace zentrova {

class SoundVoice {
public:
    using Clock = std::chrono::steady_clock;

    SoundVoice(const Uint8* samples, Uint32 length);
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;

    // Called once the device is open, before it starts: `device` is its format, and `margin`
    // how long a device that stops taking samples is given past the sound's own length.
    void begin(const SDL_AudioSpec& device, Clock::duration margin);

    // The device's callback; `self` is the voice.
    static void Fill(void* self, Uint8* stream, int length);

    // Adds samples after the last ones, unless every sample has been handed over already.
    // Only while the device is locked (SDL_LockAudioDevice), so that Fill is not running.
    bool append(const Uint8* samples, Uint32 length);

    // Waits until the device has taken the last samples and the sound has lasted its
    // length, or the device has had its time. The device's last buffer plays out as it closes.
    // `beyond` is more time past the deadline, for a waiter that holds nobody up.
    void waitUntilPlayed(Clock::duration beyond = {});

private:
    Clock::duration lengthOf(Uint32 bytes) const;

    std::vector<Uint8> samples_;
    std::size_t position_ = 0;
    Uint8 silence_ = 0;
    Uint32 frameBytes_ = 1;
    int rate_ = 1;

    std::mutex mutex_;
    std::condition_variable changed_;
    // When the device asked for more after the last samples: it has taken them all, and
    // asks only once its buffers have room, that is once the samples before have been played.
    std::optional<Clock::time_point> handedOver_;
    Clock::time_point end_;       // when the sound ends if it plays from the start without a gap
    Clock::time_point deadline_;  // end_ and the margin
};

}  // namespace zentrova
