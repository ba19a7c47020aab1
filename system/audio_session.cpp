// SDL's audio, started once for the process, on a thread of its own that opens, feeds and
// closes the devices.
#include "system/audio_session.h"

#include <algorithm>
#include <cstdlib>

#include "system/sdl_library.h"
#include "system/sound_file.h"
#include "system/wave_format.h"

namespace zentrova {
namespace {

// A device whose server stops taking samples is closed this long after its sound should have
// been heard: the rest of the sound is lost, not played late, and the device is let go. PulseAudio's
// idle null sink sleeps in blocks of up to 2 s, and asks for a new stream's samples when it wakes.
constexpr std::chrono::seconds kCloseMargin{2};

// libpulse takes its client's properties from the environment too, when SDL connects, and
// SDL's pulseaudio driver gives no icon and no role: set here, before main, and so before any
// thread could read the environment while it changes. Values the user gave stay.
[[maybe_unused]] const bool kMixerPropertiesSet = setenv("PULSE_PROP_application.icon_name", ZENTROVA_APP_ID, 0) == 0 &&
                                                  setenv("PULSE_PROP_media.role", "game", 0) == 0;

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void DropSdlMessage(void*, int, SDL_LogPriority, const char*) {}

bool SameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
    return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

AudioSession::Clock::duration Span(std::chrono::duration<double> seconds) {
    return std::chrono::duration_cast<AudioSession::Clock::duration>(seconds);
}

}  // namespace

AudioSession& AudioSession::Instance() {
    static AudioSession* const session = new AudioSession;
    return *session;
}

std::shared_ptr<AudioSession::Request> AudioSession::post(Kind kind, std::string bytes) {
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    auto request = std::make_shared<Request>();
    request->kind = kind;
    request->bytes = std::move(bytes);
    requests_.push_back(request);
    changed_.notify_all();
    return request;
}

void AudioSession::finish(Request& request, State state) {
    const std::lock_guard lock(mutex_);
    request.state = state;
    changed_.notify_all();
}

void AudioSession::playToTheEnd(std::string bytes) {
    std::unique_lock lock(mutex_);
    const auto request = post(Kind::kToTheEnd, std::move(bytes));
    const auto limit = request->posted + kOpenLimit;
    if (!changed_.wait_until(lock, limit, [&] { return request->state != State::kWaiting; })) {
        request->abandoned = true;
        return;
    }
    // Starting an open device is one short call.
    changed_.wait(lock, [&] { return request->state != State::kStarting; });
    if (request->state != State::kPlaying) return;
    const auto heard = request->heard;
    lock.unlock();
    std::this_thread::sleep_until(heard);
}

void AudioSession::playAfterLast(std::string bytes) {
    const std::lock_guard lock(mutex_);
    post(Kind::kAfterLast, std::move(bytes));
}

void AudioSession::stop() {
    std::unique_lock lock(mutex_);
    const auto request = post(Kind::kStop, {});
    changed_.wait(lock, [&] { return request->state == State::kDone; });
}

void AudioSession::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (requests_.empty() && !closeDue()) {
            // Each wake-up works the next close out anew: a voice that plays out before it
            // is heard brings its device's close forward from the margin to its heard time.
            if (devices_.empty()) {
                changed_.wait(lock);
            } else {
                changed_.wait_until(lock, nextClose());
            }
            continue;
        }
        if (requests_.empty()) {
            lock.unlock();
            closePlayedDevices();
            lock.lock();
            continue;
        }
        const auto request = requests_.front();
        requests_.pop_front();
        lock.unlock();
        serve(*request);
        lock.lock();
    }
}

void AudioSession::serve(Request& request) {
    if (request.kind == Kind::kStop) {
        closeEveryDevice();
        quit();
        finish(request, State::kDone);
        return;
    }
    const bool letGo = play(request);
    {
        // A device that could not be used still frees its caller.
        const std::lock_guard lock(mutex_);
        if (request.state == State::kWaiting) request.state = State::kDone;
        changed_.notify_all();
    }
    // Only then: SDL's ALSA driver takes up to a tenth of a second to stop its search for cards.
    if (letGo) quit();
}

void AudioSession::quit() {
    if (started_) Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

bool AudioSession::start() {
    if (started_) return true;
    // Without the libraries, as without a sound card, every sound is skipped.
    const SdlFunctions* const sdl = Sdl();
    if (sdl == nullptr) return false;
    // libasound prints to stderr when there is no sound card, and SDL logs its own
    // notes; a sound that cannot be played is skipped without a word.
    if (sdl->SetAlsaErrorHandler != nullptr) sdl->SetAlsaErrorHandler(DropAlsaMessage);
    sdl->LogSetOutputFunction(DropSdlMessage, nullptr);
    // SDL's handlers would swallow SIGINT and SIGTERM for as long as its audio is up,
    // which is the whole game: the game ends on them like any program.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // How the desktop's mixer lists the game's sounds: under the game's name, as a game's.
    sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, ZENTROVA_PRODUCT_NAME);
    sdl->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, ZENTROVA_PRODUCT_NAME);
    sdl->SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, "game");
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    started_ = true;
    return true;
}

bool AudioSession::play(Request& request) {
    {
        // A sound whose time has passed while the server was not answering is not played late.
        const std::lock_guard lock(mutex_);
        if (request.abandoned || Clock::now() > request.posted + kOpenLimit) return false;
    }
    if (!start()) return false;
    const auto wave = LoadWave(request.bytes);
    if (!wave) return false;
    const auto length = Span(Duration(wave->format()));

    if (request.kind == Kind::kAfterLast && last_ != 0) {
        const auto device =
            std::find_if(devices_.begin(), devices_.end(), [&](const Device& d) { return d.id == last_; });
        if (device != devices_.end() && SameFormat(device->spec, wave->spec())) {
            if (device->voice->append(wave->samples(), wave->length())) {
                device->heard += length;
                device->closeBy += length;
                return false;
            }
        }
    }

    SDL_AudioSpec wanted = wave->spec();
    wanted.samples = static_cast<Uint16>(BufferFrames(wanted.freq));
    auto voice = std::make_unique<SoundVoice>(wave->samples(), wave->length(), [this] {
        const std::lock_guard lock(mutex_);
        changed_.notify_all();
    });
    wanted.callback = SoundVoice::Fill;
    wanted.userdata = voice.get();
    SDL_AudioSpec obtained{};
    // The device runs in the wave's own format, so the samples reach it as they are. SDL's
    // pulseaudio driver asks the server for a stream that holds one buffer ahead of the sink.
    const SDL_AudioDeviceID id = Sdl()->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        // As without a sound card: SDL's audio is let go until the next sound, for its ALSA
        // driver would look for new cards ten times a second for as long as it is up.
        return devices_.empty();
    }
    {
        // Nor one whose device took longer than that to open: a beep has no caller to give up on it.
        const std::lock_guard lock(mutex_);
        if (request.abandoned || Clock::now() > request.posted + kOpenLimit) {
            Sdl()->CloseAudioDevice(id);
            return false;
        }
        request.state = State::kStarting;
    }
    Sdl()->PauseAudioDevice(id, 0);
    const auto started = Clock::now();
    // What the device holds ahead of what is heard: the buffer SDL fills and, in the
    // server, about as much again in the stream, which a sink takes from as it plays.
    const auto heard = started + length + Span(BufferDuration(wave->format()));
    devices_.push_back({id, obtained, std::move(voice), heard, heard + kCloseMargin});
    if (request.kind == Kind::kAfterLast) last_ = id;
    const std::lock_guard lock(mutex_);
    request.heard = heard;
    request.state = State::kPlaying;
    changed_.notify_all();
    return false;
}

void AudioSession::closePlayedDevices() {
    const auto now = Clock::now();
    for (auto device = devices_.begin(); device != devices_.end();) {
        const bool played = device->voice->playedOut() && now >= device->heard;
        if (!played && now < device->closeBy) {
            ++device;
            continue;
        }
        if (last_ == device->id) last_ = 0;
        // SDL's pulseaudio driver drops what the server still holds of the stream as it closes;
        // a server that does not answer holds this thread here, and only this thread.
        Sdl()->CloseAudioDevice(device->id);
        device = devices_.erase(device);
    }
}

void AudioSession::closeEveryDevice() {
    std::unique_lock lock(mutex_);
    while (!devices_.empty()) {
        if (!closeDue()) {
            changed_.wait_until(lock, nextClose());
            continue;
        }
        lock.unlock();
        closePlayedDevices();
        lock.lock();
    }
}

AudioSession::Clock::time_point AudioSession::nextClose() const {
    auto next = Clock::time_point::max();
    for (const auto& device : devices_) {
        next = std::min(next, device.voice->playedOut() ? device.heard : device.closeBy);
    }
    return next;
}

bool AudioSession::closeDue() const { return !devices_.empty() && Clock::now() >= nextClose(); }

}  // namespace zentrova
