// Wave playback on SDL's audio subsystem, one device opened for each sound.
#include "wave_playback.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace zentrova {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A device that stops taking samples is given this long past the sound's own length.
constexpr Seconds kStallMargin{2.0};
constexpr std::chrono::milliseconds kPollInterval{5};

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void DropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

// libasound prints to stderr when there is no sound card, and SDL logs its own notes;
// a sound that cannot be played is skipped without a word.
void KeepQuiet() {
    snd_lib_error_set_handler(DropAlsaMessage);
    SDL_LogSetOutputFunction(DropSdlMessage, nullptr);
}

struct Wave {
    explicit Wave(const std::filesystem::path& file) {
        // SDL takes file names in UTF-8.
        const auto name = file.u8string();
        loaded = SDL_LoadWAV(reinterpret_cast<const char*>(name.c_str()), &spec, &bytes, &length) != nullptr;
    }
    ~Wave() { SDL_FreeWAV(bytes); }
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    int frameBytes() const { return SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels; }
    Seconds duration() const { return Seconds(double(length / frameBytes()) / spec.freq); }

    bool loaded = false;
    SDL_AudioSpec spec{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
};

class AudioSubsystem {
public:
    AudioSubsystem() : ready_(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
    ~AudioSubsystem() {
        if (ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    AudioSubsystem(const AudioSubsystem&) = delete;
    AudioSubsystem& operator=(const AudioSubsystem&) = delete;
    bool ready() const { return ready_; }

private:
    bool ready_;
};

class Device {
public:
    explicit Device(const SDL_AudioSpec& wanted)
        : id_(SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained_, SDL_AUDIO_ALLOW_SAMPLES_CHANGE)) {}
    ~Device() {
        if (id_ != 0) SDL_CloseAudioDevice(id_);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    SDL_AudioDeviceID id() const { return id_; }
    // How long the device's own buffer plays once the queue has been handed over.
    Seconds bufferDuration() const { return Seconds(double(obtained_.samples) / obtained_.freq); }

private:
    SDL_AudioSpec obtained_{};
    SDL_AudioDeviceID id_;
};

// Buffers of at most 25 ms, so the wait for the last one stays small beside a 0.15 s letter sound.
Uint16 BufferFrames(int frequency) {
    Uint16 frames = 64;
    while (frames * 2 <= frequency / 40) frames *= 2;
    return frames;
}

}  // namespace

void Roll(const std::filesystem::path& WaveFile) {
    KeepQuiet();
    // A data chunk shorter than its header claims marks a damaged file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    const Wave wave(WaveFile);
    if (!wave.loaded || wave.length < Uint32(wave.frameBytes())) return;

    const AudioSubsystem audio;
    if (!audio.ready()) return;
    SDL_AudioSpec wanted = wave.spec;
    wanted.samples = BufferFrames(wanted.freq);
    const Device device(wanted);
    if (device.id() == 0 || SDL_QueueAudio(device.id(), wave.bytes, wave.length) != 0) return;

    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(wave.duration() + kStallMargin);
    SDL_PauseAudioDevice(device.id(), 0);
    while (SDL_GetQueuedAudioSize(device.id()) > 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(kPollInterval);
    }
    const auto tail = Clock::now() + std::chrono::duration_cast<Clock::duration>(device.bufferDuration());
    std::this_thread::sleep_until(std::min(tail, deadline));
}

}  // namespace zentrova
