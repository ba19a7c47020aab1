// SDL's audio, started once for the process; devices closed on a helper thread.
#include "audio_session.h"

#include <alsa/asoundlib.h>

#include <algorithm>

#include "wave_format.h"

namespace zentrova {
namespace {

// A device that stops taking samples holds Roll's caller this long past the sound's own
// length; the closing thread, which holds nobody up, gives it longer before it cuts the sound.
constexpr std::chrono::milliseconds kStallMargin{500};
constexpr std::chrono::seconds kCloseMargin{2};

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void DropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

bool SameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

}  // namespace

AudioSession& AudioSession::Instance() {
    static AudioSession* const session = new AudioSession;
    return *session;
}

bool AudioSession::start() {
    if (started_) return true;
    // libasound prints to stderr when there is no sound card, and SDL logs its own
    // notes; a sound that cannot be played is skipped without a word.
    snd_lib_error_set_handler(DropAlsaMessage);
    SDL_LogSetOutputFunction(DropSdlMessage, nullptr);
    // SDL's handlers would swallow SIGINT and SIGTERM for as long as its audio is up,
    // which is the whole game: the game ends on them like any program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    started_ = true;
    if (!closer_.joinable()) closer_ = std::thread([this] { closeDevices(); });
    return true;
}

SoundVoice* AudioSession::open(const LoadedWave& wave) {
    if (!start()) return nullptr;
    auto voice = std::make_unique<SoundVoice>(wave.samples(), wave.length());
    SDL_AudioSpec wanted = wave.spec();
    wanted.samples = static_cast<Uint16>(BufferFrames(wanted.freq));
    wanted.callback = SoundVoice::Fill;
    wanted.userdata = voice.get();
    SDL_AudioSpec obtained{};
    // The device runs in the wave's own format, so the samples reach it as they are.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) return nullptr;
    voice->begin(obtained, kStallMargin);
    SoundVoice* const playing = voice.get();
    open_.push_back({id, obtained, std::move(voice)});
    SDL_PauseAudioDevice(id, 0);
    return playing;
}

void AudioSession::handOver(SoundVoice* voice) {
    const auto device =
        std::find_if(open_.begin(), open_.end(), [&](const Device& d) { return d.voice.get() == voice; });
    if (device == open_.end()) return;
    closing_.push_back(std::move(*device));
    open_.erase(device);
    changed_.notify_all();
}

SoundVoice* AudioSession::play(const LoadedWave& wave) {
    const std::lock_guard lock(mutex_);
    return open(wave);
}

void AudioSession::close(SoundVoice* voice) {
    const std::lock_guard lock(mutex_);
    handOver(voice);
}

void AudioSession::playAfterLast(const LoadedWave& wave) {
    const std::lock_guard lock(mutex_);
    if (last_ != 0 && SameFormat(lastSpec_, wave.spec())) {
        SDL_LockAudioDevice(last_);
        const bool added = lastVoice_->append(wave.samples(), wave.length());
        SDL_UnlockAudioDevice(last_);
        if (added) return;
    }
    SoundVoice* const voice = open(wave);
    if (voice == nullptr) return;
    last_ = open_.back().id;
    lastSpec_ = open_.back().spec;
    lastVoice_ = voice;
    handOver(voice);
}

void AudioSession::closeDevices() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return !closing_.empty(); });
        Device device = std::move(closing_.front());
        closing_.pop_front();
        closerBusy_ = true;
        lock.unlock();
        device.voice->waitUntilPlayed(kCloseMargin);
        lock.lock();
        if (last_ == device.id) last_ = 0;
        lock.unlock();
        // SDL lets the device's own buffers play out before it lets go of the device.
        SDL_CloseAudioDevice(device.id);
        lock.lock();
        closerBusy_ = false;
        changed_.notify_all();
    }
}

void AudioSession::stop() {
    std::unique_lock lock(mutex_);
    while (!open_.empty()) handOver(open_.front().voice.get());
    changed_.wait(lock, [&] { return closing_.empty() && !closerBusy_; });
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

}  // namespace zentrova
