// How long Roll holds its caller beyond the sound itself, with SDL's dummy driver and a real
// PulseAudio server: the manual time of each run is Roll's time minus the sound's length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pulse_server.h"
#include "wave_playback.h"

namespace zentrova {
namespace {

const std::filesystem::path kAudioDir = std::filesystem::path(ZENTROVA_DATA_DIR) / "audio";

// The length of a shipped sound: 16-bit mono samples after a 44-byte header.
double SoundSeconds(const std::filesystem::path& file) {
    return double(std::filesystem::file_size(file) - 44) / 2 / 44100;
}

// SDL reads its driver when its audio starts.
void UseDriver(const char* driver) {
    StopAudio();
    setenv("SDL_AUDIODRIVER", driver, 1);
}

void RollOverhead(benchmark::State& state, const char* driver, const char* sound) {
    static std::unique_ptr<testing::PulseServer> server;
    // A recording of the null sink keeps it running with a short latency, as a sound card's sink runs.
    static std::unique_ptr<testing::SinkRecorder> recorder;
    if (std::string(driver) == "pulseaudio" && !server) {
        server = std::make_unique<testing::PulseServer>();
        server->useInThisProcess();
        if (server->failure().empty()) recorder = std::make_unique<testing::SinkRecorder>(*server);
    }
    if (server && !server->failure().empty()) {
        state.SkipWithError(server->failure().c_str());
        return;
    }
    UseDriver(driver);
    const auto file = kAudioDir / sound;
    const double length = SoundSeconds(file);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Roll(file);
        const std::chrono::duration<double> held = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(held.count() - length);
    }
}

// Each repetition is one call; the median of 20 is the figure to read.
#define ZENTROVA_ROLL_BENCH(name, driver, sound)         \
    BENCHMARK_CAPTURE(RollOverhead, name, driver, sound) \
        ->UseManualTime()                                \
        ->Iterations(1)                                  \
        ->Repetitions(20)                                \
        ->ReportAggregatesOnly(true)                     \
        ->Unit(benchmark::kMillisecond)

ZENTROVA_ROLL_BENCH(DummyLetter, "dummy", "alphabets.wav");
ZENTROVA_ROLL_BENCH(DummyNewGame, "dummy", "new.wav");
ZENTROVA_ROLL_BENCH(PulseLetter, "pulseaudio", "alphabets.wav");
ZENTROVA_ROLL_BENCH(PulseNewGame, "pulseaudio", "new.wav");

}  // namespace
}  // namespace zentrova
