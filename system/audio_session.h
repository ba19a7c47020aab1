// SDL's audio for the whole process: started by the first sound, one device per
// sound, each closed by a helper thread once its sound has been played.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "sound_file.h"
#include "sound_voice.h"

namespace zentrova {

class AudioSession {
public:
    // The one session of the process. Never destroyed: a device still closing at exit is left to the exit.
    static AudioSession& Instance();

    // Starts `wave` on a device of its own; its voice, valid until close(). Nothing
    // when there is no audio or no device for the wave's format.
    SoundVoice* play(const LoadedWave& wave);
    // Hands the device of `voice` to the closing thread, which closes it once its sound has been played.
    void close(SoundVoice* voice);
    // Starts `wave` and returns; a wave of the same format started while the last one
    // from here still plays follows it on the same device.
    void playAfterLast(const LoadedWave& wave);
    // Closes every device, waiting for their sounds, and stops SDL's audio.
    void stop();

private:
    struct Device {
        SDL_AudioDeviceID id = 0;
        SDL_AudioSpec spec{};
        std::unique_ptr<SoundVoice> voice;
    };

    AudioSession() = default;
    // Each with mutex_ held.
    bool start();
    SoundVoice* open(const LoadedWave& wave);
    void handOver(SoundVoice* voice);
    void closeDevices();  // the closing thread

    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    std::list<Device> open_;      // playing, not handed over
    std::deque<Device> closing_;  // handed over, not closed yet
    bool closerBusy_ = false;
    // playAfterLast's device, while samples may still be added to it.
    SDL_AudioDeviceID last_ = 0;
    SDL_AudioSpec lastSpec_{};
    SoundVoice* lastVoice_ = nullptr;
    std::thread closer_;
};

}  // namespace zentrova
