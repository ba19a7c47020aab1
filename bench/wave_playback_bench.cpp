// How long Roll holds its caller beyond the sound itself, with SDL's dummy driver and real
// servers that the benchmark starts (Debian's PulseAudio as installed, PipeWire with
// pipewire-pulse): the manual time of each run is Roll's time minus the sound's length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench/bench_data.h"
#include "system/wave_playback.h"
#include "tests/system/sound_server.h"

namespace zentrova {
namespace {

using testing::ServerKind;
using testing::SoundServer;

using bench::ShippedSound;
using bench::SoundSeconds;

// Each server is started once, the first time a benchmark needs it, and kept for the run.
const SoundServer& Server(ServerKind kind) {
    static std::map<ServerKind, std::unique_ptr<SoundServer>> servers;
    auto& server = servers[kind];
    if (!server) server = std::make_unique<SoundServer>(kind, testing::NullSink::kPlain);
    return *server;
}

// SDL reads its driver, and libpulse its server, when SDL's audio starts.
bool Use(benchmark::State& state, const char* driver, const SoundServer* server) {
    StopAudio();
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (server == nullptr) return true;
    if (!server->failure().empty()) {
        state.SkipWithError(server->failure().c_str());
        return false;
    }
    server->useInThisProcess();
    return true;
}

// A child's presses come a moment apart, and a sound server's sink idles between them.
constexpr std::chrono::milliseconds kBetweenPresses{300};

void RollOverhead(benchmark::State& state, const char* driver, const SoundServer* server, const char* sound) {
    if (!Use(state, driver, server)) return;
    const auto file = ShippedSound(sound);
    const double length = SoundSeconds(file);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Roll(file);
        const std::chrono::duration<double> held = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(held.count() - length);
        std::this_thread::sleep_for(kBetweenPresses);
    }
}

// The first sound of a process, SDL's audio starting with it: each repetition starts it afresh.
void FirstRollOverhead(benchmark::State& state, const char* driver, const SoundServer* server, const char* sound) {
    if (!Use(state, driver, server)) return;
    const auto file = ShippedSound(sound);
    const double length = SoundSeconds(file);
    for (auto _ : state) {
        StopAudio();
        const auto start = std::chrono::steady_clock::now();
        Roll(file);
        const std::chrono::duration<double> held = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(held.count() - length);
    }
}

void DummyRoll(benchmark::State& state, const char* sound) { RollOverhead(state, "dummy", nullptr, sound); }
void ServerRoll(benchmark::State& state, ServerKind kind, const char* sound) {
    RollOverhead(state, "pulseaudio", &Server(kind), sound);
}
void ServerFirstRoll(benchmark::State& state, ServerKind kind, const char* sound) {
    FirstRollOverhead(state, "pulseaudio", &Server(kind), sound);
}

// Each repetition is one call; the median of 20 is the figure to read.
#define ZENTROVA_ROLL_BENCH(function, name, ...)   \
    BENCHMARK_CAPTURE(function, name, __VA_ARGS__) \
        ->UseManualTime()                          \
        ->Iterations(1)                            \
        ->Repetitions(20)                          \
        ->ReportAggregatesOnly(true)               \
        ->Unit(benchmark::kMillisecond)

ZENTROVA_ROLL_BENCH(DummyRoll, Letter, "alphabets.wav");
ZENTROVA_ROLL_BENCH(DummyRoll, NewGame, "new.wav");
ZENTROVA_ROLL_BENCH(ServerRoll, PulseAudioLetter, ServerKind::kPulseAudio, "alphabets.wav");
ZENTROVA_ROLL_BENCH(ServerRoll, PulseAudioNewGame, ServerKind::kPulseAudio, "new.wav");
ZENTROVA_ROLL_BENCH(ServerFirstRoll, PulseAudioFirstStart, ServerKind::kPulseAudio, "start.wav");
ZENTROVA_ROLL_BENCH(ServerRoll, PipeWireLetter, ServerKind::kPipeWire, "alphabets.wav");
ZENTROVA_ROLL_BENCH(ServerRoll, PipeWireNewGame, ServerKind::kPipeWire, "new.wav");
ZENTROVA_ROLL_BENCH(ServerFirstRoll, PipeWireFirstStart, ServerKind::kPipeWire, "start.wav");

}  // namespace
}  // namespace zentrova
