// A game whose sound is playing still ends on SIGTERM and SIGINT, as any program does.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/wave_bytes.h"

// Spawns a separate player process on a generated tone, signals it in mid-sound and checks how it
// died. SDL's disk driver stands in for a sound card, and its output file doubles as the sign that
// playback has begun. The order matters: the file must exist before the signal goes out, and the
// child is then polled against a deadline shorter than the tone.
extern char** environ;

namespace zentrova {
namespace {

using Clock = std::chrono::steady_clock;

// Three seconds of a 16-bit mono tone at 22050 Hz.
std::string LongSound() {
    const testing::WaveFormat format;
    std::string samples;
    for (std::uint32_t i = 0; i < 3 * format.rate; ++i) {
        const double wave = std::sin(2 * std::numbers::pi * 440.0 * i / format.rate);
        // The cast wraps negative samples into their two's complement bits: -8000 becomes 57536.
        testing::PutLittleEndian(samples, static_cast<std::uint16_t>(std::lround(8000 * wave)), 2);
    }
    return testing::WaveBytes(format, samples);
}

struct Signal {
    const char* name;
    int number;
};

void PrintTo(const Signal& signal, std::ostream* out) { *out << signal.name; }

class SignalDuringASound : public ::testing::TestWithParam<Signal> {};

TEST_P(SignalDuringASound, EndsTheProcessAtOnce) {
    const testing::TempFolder folder;
    const auto sound = folder.write("long.wav", LongSound());
    const auto device = folder.path() / "device.raw";
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
    env.push_back("SDL_AUDIODRIVER=disk");
    env.push_back("SDL_DISKAUDIOFILE=" + device.string());
    // These pointers reach into the strings of env, so env must not grow or change from here until
    // the spawn.
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = ZENTROVA_ROLL_SOUND;
    std::string file = sound.string();
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);

    // The device file appears when the sound starts: SDL's audio is up.
    for (const auto limit = Clock::now() + std::chrono::seconds(5); Clock::now() < limit;) {
        if (std::filesystem::exists(device)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(std::filesystem::exists(device)) << "the sound did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, GetParam().number);

    int status = 0;
    pid_t ended = 0;
    // The tone lasts 3 s and the signal comes about 0.1 s into it, so a 1 s limit runs out well
    // before the sound could end by itself.
    for (const auto limit = Clock::now() + std::chrono::seconds(1); ended == 0 && Clock::now() < limit;) {
        ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Killing and reaping here leaves no child behind; the return skips the last check, whose
    // status would now tell of SIGKILL.
    if (ended == 0) {
        ADD_FAILURE() << "the process went on playing";
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return;
    }
    // A child that caught the signal and exited normally, even with code 0, fails here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == GetParam().number) << "status " << status;
}

INSTANTIATE_TEST_SUITE_P(Sound, SignalDuringASound,
                         ::testing::Values(Signal{"Sigterm", SIGTERM}, Signal{"Sigint", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
