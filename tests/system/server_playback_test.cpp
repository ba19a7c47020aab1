// The game's sounds through real sound servers that the tests start themselves, with SDL's
// pulseaudio driver: Debian's PulseAudio as installed, and PipeWire with pipewire-pulse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "system/wave_playback.h"
#include "tests/system/recording_check.h"
#include "tests/system/returns_within.h"
#include "tests/system/sound_server.h"

namespace zentrova {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using testing::NullSink;
using testing::Samples;
using testing::ServerKind;
using testing::SoundServer;

const std::filesystem::path kAudioDir = std::filesystem::path(ZENTROVA_DATA_DIR) / "audio";

// The sanitizers slow this process several times over, SDL's audio thread with it: a device
// then opens later, and a stream fed late runs dry in the server, silence that no player of the
// game would hear. Under them, these tests check the threads, memory and how long Roll holds its
// caller, with more room for the open, not the samples' timing.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr bool kSamplesOnTime = false;
constexpr Seconds kSlowOpen{0.1};
#else
constexpr bool kSamplesOnTime = true;
constexpr Seconds kSlowOpen{0};
#endif

// Roll may hold its caller this long past the sound: the device's buffer and a margin for a
// busy machine. A server that does not answer may cost it half a second.
constexpr Seconds kRollMargin = Seconds(0.1) + kSlowOpen;
constexpr Seconds kStalledMargin{0.5};
// The timing rows play a sound many times over, for a hole that comes one play in many. Under
// the sanitizers, where the samples are not checked, each path is taken once: the first sound
// of the process, and a sound after one that has ended.
constexpr int kPlays = kSamplesOnTime ? 20 : 2;
constexpr int kTimedRolls = kSamplesOnTime ? 5 : 2;

// Why the recording does not hold the sound `plays` times whole; empty when it does, or
// where the samples cannot be on time.
std::string Unheard(const Samples& sound, const Samples& recorded, int plays, bool resampled) {
    return kSamplesOnTime ? testing::Difference(sound, recorded, plays, resampled) : "";
}

// The samples of a shipped sound: 16-bit mono at 44100 Hz, the null sinks' own format.
Samples ShippedSamples(const std::string& name) {
    std::ifstream in(kAudioDir / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto data = bytes.find("data");
    return data == std::string::npos ? Samples{} : testing::ToSamples(bytes, data + 8);
}

Seconds LengthOf(const Samples& sound) { return Seconds(double(sound.size()) / SoundServer::kRate); }

// How long Roll held its caller.
Seconds TimedRoll(const std::string& name) {
    const auto start = Clock::now();
    Roll(kAudioDir / name);
    return Clock::now() - start;
}

using testing::ServerName;

class ServerPlayback : public ::testing::Test {
protected:
    // Ahead of the machine before the server starts, so that it runs ahead too, and before the
    // first sound, so that SDL's threads, started then, do.
    ServerPlayback(ServerKind kind, NullSink sink) : runsAhead_(testing::RunAheadOfTheMachine()), server_(kind, sink) {}

    void SetUp() override {
        if (!runsAhead_) std::fprintf(stderr, "no real-time priority here: a busy machine may delay the sound\n");
        ASSERT_EQ(server_.failure(), "");
        server_.useInThisProcess();
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
    }
    void TearDown() override {
        server_.resume();
        StopAudio();
    }

    void record() {
        recorder_.emplace(server_);
        ASSERT_TRUE(recorder_->started()) << "parec did not start recording (is pulseaudio-utils installed?)";
    }
    // Stops recording once every device has closed (each plays its sound out first) and the
    // sink has had a moment to pass the last samples on.
    Samples recorded() {
        StopAudio();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return testing::ToSamples(recorder_->stop());
    }

    bool runsAhead_;
    SoundServer server_;
    std::optional<testing::SinkRecorder> recorder_;
};

struct ServerSound {
    ServerKind server;
    const char* sound;
};

void PrintTo(const ServerSound& row, std::ostream* out) { *out << ServerName(row.server) << " " << row.sound; }

class ServerPlaybackSounds : public ServerPlayback, public ::testing::WithParamInterface<ServerSound> {
protected:
    ServerPlaybackSounds() : ServerPlayback(GetParam().server, NullSink::kPlain) {}
};

class ServerPlaybackRecorded : public ServerPlayback, public ::testing::WithParamInterface<ServerSound> {
protected:
    ServerPlaybackRecorded() : ServerPlayback(GetParam().server, NullSink::kRecordable) {}
};

// Nothing records here, and PulseAudio's null sink is loaded as it comes: SDL's pulseaudio
// driver then hears from the server a long while after the first buffer of a stream.
TEST_P(ServerPlaybackSounds, RollReturnsWhenTheSoundHasBeenHeardFirstSoundIncluded) {
    const Samples sound = ShippedSamples(GetParam().sound);
    ASSERT_FALSE(sound.empty());
    const Seconds length = LengthOf(sound);
    for (int play = 1; play <= kTimedRolls; ++play) {
        const Seconds held = TimedRoll(GetParam().sound);
        EXPECT_GE(held.count(), length.count()) << "play " << play;
        EXPECT_LT(held.count(), (length + kRollMargin).count()) << "play " << play << ": Roll held its caller too long";
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * play));
    }
}

TEST_P(ServerPlaybackRecorded, ArriveWholeInOrderWithoutSilenceEveryTime) {
    const Samples sound = ShippedSamples(GetParam().sound);
    ASSERT_FALSE(sound.empty());
    const Seconds length = LengthOf(sound);
    record();
    for (int play = 1; play <= kPlays; ++play) {
        const Seconds held = TimedRoll(GetParam().sound);
        EXPECT_LT(held.count(), (length + kRollMargin).count()) << "play " << play << ": Roll held its caller too long";
        // A pause between the plays, as between a child's presses, tells them apart in the recording.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_EQ(Unheard(sound, recorded(), kPlays, server_.resamples()), "");
}

std::vector<ServerSound> ServerSounds() {
    std::vector<ServerSound> rows;
    for (const auto server : {ServerKind::kPulseAudio, ServerKind::kPipeWire}) {
        for (const char* sound : {"start.wav", "new.wav", "alphabets.wav"}) rows.push_back({server, sound});
    }
    return rows;
}

std::string ServerSoundName(const ::testing::TestParamInfo<ServerSound>& info) {
    const std::string file = info.param.sound;
    return ServerName(info.param.server) + "_" + file.substr(0, file.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Shipped, ServerPlaybackSounds, ::testing::ValuesIn(ServerSounds()), ServerSoundName);
INSTANTIATE_TEST_SUITE_P(Shipped, ServerPlaybackRecorded, ::testing::ValuesIn(ServerSounds()), ServerSoundName);

class ServerPlaybackBeep : public ServerPlayback, public ::testing::WithParamInterface<ServerKind> {
protected:
    ServerPlaybackBeep() : ServerPlayback(GetParam(), NullSink::kRecordable) {}
};

TEST_P(ServerPlaybackBeep, IsHeardWholeAndTheCallerDoesNotWait) {
    const Samples beep = ShippedSamples("beep.wav");
    ASSERT_FALSE(beep.empty());
    record();

    const auto start = Clock::now();
    PlayWithoutWaiting(kAudioDir / "beep.wav");
    const Seconds elapsed = Clock::now() - start;

    EXPECT_LT(elapsed.count(), LengthOf(beep).count() / 2) << "the caller waited for the beep";
    EXPECT_EQ(Unheard(beep, recorded(), 1, server_.resamples()), "");
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerPlaybackBeep, ::testing::Values(ServerKind::kPulseAudio, ServerKind::kPipeWire),
                         [](const auto& info) { return ServerName(info.param); });

// What happens to the server while the game plays.
enum class Trouble { kStoppedBeforeTheFirstSound, kStoppedAfterASound, kStoppedDuringASound, kVanished };

struct StalledCase {
    const char* name;
    ServerKind server;
    Trouble trouble;
};

void PrintTo(const StalledCase& row, std::ostream* out) { *out << row.name; }

class ServerPlaybackStalled : public ServerPlayback, public ::testing::WithParamInterface<StalledCase> {
protected:
    ServerPlaybackStalled() : ServerPlayback(GetParam().server, NullSink::kRecordable) {}
};

TEST_P(ServerPlaybackStalled, NeverHoldsTheCallerLongAndSoundComesBackWithTheServer) {
    const Trouble trouble = GetParam().trouble;
    const Seconds letter = LengthOf(ShippedSamples("alphabets.wav"));
    const Seconds newGame = LengthOf(ShippedSamples("new.wav"));
    if (trouble != Trouble::kStoppedBeforeTheFirstSound) {
        ASSERT_LT(TimedRoll("alphabets.wav").count(), (letter + kRollMargin).count());
    }
    std::optional<std::thread> stopper;
    if (trouble == Trouble::kStoppedDuringASound) {
        stopper.emplace([&] {
            std::this_thread::sleep_for(newGame / 4);
            server_.pause();
        });
    } else if (trouble == Trouble::kVanished) {
        server_.kill();
    } else {
        server_.pause();
    }

    // The start sound, New Game and letters, each bounded on its own.
    for (const char* sound : {"start.wav", "new.wav", "alphabets.wav", "alphabets.wav"}) {
        const Seconds length = LengthOf(ShippedSamples(sound));
        // A call still held when the limit has passed is let go with the server, which the test then stops.
        EXPECT_TRUE(testing::SoundReturnsWithin(
            length + kStalledMargin, [&] { Roll(kAudioDir / sound); }, [&] { server_.resume(); }))
            << sound << " held its caller past its length and " << kStalledMargin.count() << " s";
        if (stopper) stopper->join();
        stopper.reset();
    }
    if (trouble == Trouble::kVanished) return;

    server_.resume();
    // A sound asked for while the server was stopped is never played late, and one it stopped
    // in the middle is given up two seconds after it should have ended: from then on, a sound
    // started now is heard alone, whole.
    const Samples sound = ShippedSamples("new.wav");
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    record();
    std::optional<Seconds> held;
    // The audio thread may still be closing what it opened while the server was stopped.
    for (const auto limit = Clock::now() + std::chrono::seconds(10); !held && Clock::now() < limit;) {
        const Seconds time = TimedRoll("new.wav");
        if (time >= newGame) held = time;
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(held) << "no sound played once the server went on";
    EXPECT_LT(held->count(), (newGame + kRollMargin).count());
    EXPECT_EQ(Unheard(sound, recorded(), 1, server_.resamples()), "");
}

std::vector<StalledCase> StalledCases() {
    return {
        {"PulseAudioStoppedBeforeTheFirstSound", ServerKind::kPulseAudio, Trouble::kStoppedBeforeTheFirstSound},
        {"PulseAudioStoppedAfterASound", ServerKind::kPulseAudio, Trouble::kStoppedAfterASound},
        {"PulseAudioStoppedDuringASound", ServerKind::kPulseAudio, Trouble::kStoppedDuringASound},
        {"PulseAudioVanished", ServerKind::kPulseAudio, Trouble::kVanished},
        {"PipeWireStoppedBeforeTheFirstSound", ServerKind::kPipeWire, Trouble::kStoppedBeforeTheFirstSound},
        {"PipeWireStoppedAfterASound", ServerKind::kPipeWire, Trouble::kStoppedAfterASound},
        {"PipeWireStoppedDuringASound", ServerKind::kPipeWire, Trouble::kStoppedDuringASound},
        {"PipeWireVanished", ServerKind::kPipeWire, Trouble::kVanished},
    };
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerPlaybackStalled, ::testing::ValuesIn(StalledCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
