// One sound on its own SDL device: the device's callback hands the samples over, and counts the
// buffers of silence it gives after them, which tell when the last samples have left the device.
#pragma once

#include <SDL.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace zentrova {

class SoundVoice {
public:
    // `playedOut` is called, on the device's thread, once the voice has played out.
    // The samples are signed or floats (8-bit ones are loaded as 16-bit), so silence is zeros.
    SoundVoice(const Uint8* samples, Uint32 length, std::function<void()> playedOut);
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;

    // The device's callback; `self` is the voice.
    static void Fill(void* self, Uint8* stream, int length);

    // Adds samples after the last ones, unless the device has given silence after them already.
    bool append(const Uint8* samples, Uint32 length);

    // Whether the device has asked for a second buffer of silence after the last samples. A
    // device asks for a buffer once it has room for it, so by then it has passed the buffer
    // that held the last samples on to the server, and the server has taken that one in turn.
    bool playedOut() const { return silentBuffers_.load() >= kSilentBuffersPlayedOut; }

private:
    static constexpr int kSilentBuffersPlayedOut = 2;

    // Fill and append take turns under the voice's own lock: ThreadSanitizer found
    // SDL_LockAudioDevice ordering nothing against the callback, and a beep is short to copy.
    std::mutex mutex_;
    std::vector<Uint8> samples_;
    std::size_t position_ = 0;
    std::atomic<int> silentBuffers_{0};
    const std::function<void()> playedOutCallback_;
};

}  // namespace zentrova
