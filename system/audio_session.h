// SDL's audio for the whole process, owned by one thread of its own: every SDL call is made
// there, so none of them can hold the caller past its sound, whatever the sound server does.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "system/sound_voice.h"

namespace zentrova {

class AudioSession {
public:
    using Clock = std::chrono::steady_clock;

    // How long a caller waits for its sound's device to open, the file's loading included. A
    // server that does not answer (stopped, or stuck) would hold it for libpulse's 30 s.
    static constexpr std::chrono::milliseconds kOpenLimit{300};

    // The one session of the process. Never destroyed: a device still closing at exit is left to the exit.
    static AudioSession& Instance();

    // Plays the wave file held in `bytes` on a device of its own and returns once it has been
    // heard: its length and the device's buffer after the device started. Returns at once
    // when there is no audio or no device for the wave, and after kOpenLimit when the device
    // has not opened by then (the sound is then never played).
    void playToTheEnd(std::string bytes);
    // Starts the wave file held in `bytes` and returns at once; a wave of the same format
    // started while the last one from here still plays follows it on the same device.
    void playAfterLast(std::string bytes);
    // Closes every device, once its sound has been played, and stops SDL's audio.
    void stop();

private:
    enum class Kind { kToTheEnd, kAfterLast, kStop };
    enum class State { kWaiting, kStarting, kPlaying, kDone };
    struct Request {
        Kind kind = Kind::kToTheEnd;
        std::string bytes;
        Clock::time_point posted = Clock::now();
        State state = State::kWaiting;
        bool abandoned = false;   // its caller has stopped waiting for it
        Clock::time_point heard;  // when kPlaying: when the sound has been heard
    };
    struct Device {
        SDL_AudioDeviceID id = 0;
        SDL_AudioSpec spec{};
        std::unique_ptr<SoundVoice> voice;
        Clock::time_point heard;    // not closed before: the server may still hold samples
        Clock::time_point closeBy;  // closed then, played out or not
    };

    AudioSession() = default;
    std::shared_ptr<Request> post(Kind kind, std::string bytes);  // with mutex_ held
    void finish(Request& request, State state);

    // The audio thread and what it does; only it touches SDL and the devices.
    void run();
    void serve(Request& request);
    // Whether SDL's audio is to be let go once the caller has been freed.
    bool play(Request& request);
    bool start();
    // Lets SDL's audio go, where it was started.
    void quit();
    void closePlayedDevices();
    void closeEveryDevice();
    Clock::time_point nextClose() const;
    // Whether a device is due to be closed: heard to its end, or past its margin.
    bool closeDue() const;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Request>> requests_;
    std::thread thread_;

    // The audio thread's own.
    bool started_ = false;
    std::list<Device> devices_;
    // playAfterLast's device, while samples may still be added to it.
    SDL_AudioDeviceID last_ = 0;
};

}  // namespace zentrova
