// What a child hears on each path a sound takes to a real sound server, recorded from the
// server's null sink: a sound to its end, sounds that follow a playing one on its device, and
// every sample format the game plays; on PulseAudio as Debian configures it, on its null sink
// that never rewinds, and on PipeWire with pipewire-pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "system/wave_playback.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_bytes.h"
#include "tests/system/recording_check.h"
#include "tests/system/sound_server.h"

namespace zentrova {
namespace {

using testing::NullSink;
using testing::Samples;
using testing::ServerKind;
using testing::SoundServer;

// The sanitizers slow this process several times over, SDL's audio thread with it: a stream fed
// late runs dry in the server, silence that no player of the game would hear. Under them, these
// tests take each path for the threads and memory, not for the samples' timing.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr bool kSamplesOnTime = false;
#else
constexpr bool kSamplesOnTime = true;
#endif

// A sample format of the wave files the game plays, at the null sinks' rate, in mono.
enum class Sample { kU8, kS16, kS32, kF32 };

// A tone of `seconds` whose last samples are as loud as the rest, so that a lost end shows: the
// wave file, and the 16-bit samples a sink makes of it.
struct Tone {
    std::string wave;
    Samples heard;
};

Tone MakeTone(Sample sample, double seconds, double pitch = 440.0) {
    const int frames = static_cast<int>(std::lround(seconds * SoundServer::kRate));
    std::string bytes;
    Tone tone;
    for (int frame = 0; frame < frames; ++frame) {
        const double wave = std::sin(2 * std::numbers::pi * pitch * (frame + 0.25) / SoundServer::kRate);
        switch (sample) {
            case Sample::kU8: {
                const auto value = static_cast<std::uint8_t>(128 + std::lround(100 * wave));
                bytes += static_cast<char>(value);
                tone.heard.push_back(static_cast<std::int16_t>((value - 128) * 256));
                break;
            }
            case Sample::kS16: {
                const auto value = static_cast<std::int16_t>(std::lround(12000 * wave));
                testing::PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
                tone.heard.push_back(value);
                break;
            }
            case Sample::kS32: {
                const auto value = static_cast<std::int16_t>(std::lround(12000 * wave));
                testing::PutLittleEndian(bytes, static_cast<std::uint32_t>(value) << 16, 4);
                tone.heard.push_back(value);
                break;
            }
            case Sample::kF32: {
                const auto value = static_cast<float>(12000 * wave / 32768);
                std::uint32_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                testing::PutLittleEndian(bytes, bits, 4);
                tone.heard.push_back(static_cast<std::int16_t>(std::lround(12000 * wave)));
                break;
            }
        }
    }
    const testing::WaveFormat format{
        .tag = std::uint16_t(sample == Sample::kF32 ? 3 : 1),
        .channels = 1,
        .rate = SoundServer::kRate,
        .bits = std::uint16_t(sample == Sample::kU8    ? 8
                              : sample == Sample::kS16 ? 16
                                                       : 32),
    };
    tone.wave = testing::WaveBytes(format, bytes);
    return tone;
}

struct ServerCase {
    const char* name;
    ServerKind kind;
    NullSink sink;
};

void PrintTo(const ServerCase& row, std::ostream* out) { *out << row.name; }

const ServerCase kServers[] = {
    {"PulseAudioAsDebianConfiguresIt", ServerKind::kPulseAudio, NullSink::kAsDebianConfiguresIt},
    {"PulseAudioWithoutRewinds", ServerKind::kPulseAudio, NullSink::kRecordable},
    {"PipeWire", ServerKind::kPipeWire, NullSink::kPlain},
};

// The configured latency of the sink, in frames, as pactl tells it while a stream plays: as a
// stream joins PulseAudio's sink as Debian configures it, the sink's monitor misses up to this
// many of its first samples (see Difference). 0 where the server does not say.
std::size_t SinkLatencyFrames() {
    const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen("pactl list sinks 2>/dev/null", "r"), &pclose);
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        long long shown = 0, configured = 0;
        if (std::sscanf(line, " Latency: %lld usec, configured %lld usec", &shown, &configured) == 2) {
            return static_cast<std::size_t>((configured * SoundServer::kRate + 999999) / 1000000);
        }
    }
    return 0;
}

class ServerPath : public ::testing::Test {
protected:
    explicit ServerPath(const ServerCase& server) : kind_(server), server_(server.kind, server.sink) {}

    void SetUp() override {
        ASSERT_EQ(server_.failure(), "");
        server_.useInThisProcess();
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        recorder_.emplace(server_);
        ASSERT_TRUE(recorder_->started()) << "parec did not start recording (is pulseaudio-utils installed?)";
    }
    void TearDown() override { StopAudio(); }

    std::filesystem::path file(const Tone& tone) { return folder_.write("tone.wav", tone.wave); }

    // While a sound plays: learns what the sink may miss of a joining stream.
    void learnWhatTheSinkMisses() {
        if (kind_.sink != NullSink::kAsDebianConfiguresIt || lostAtStart_ > 0) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        lostAtStart_ = SinkLatencyFrames();
    }
    void roll(const std::filesystem::path& wave) {
        RollWhile(wave, [this] { learnWhatTheSinkMisses(); });
    }

    // Why the recording, once every device has closed and the sink has passed the last samples
    // on, does not hold `sound` `plays` times whole; empty when it does.
    std::string unheard(const Samples& sound, int plays, bool resampled = false) {
        StopAudio();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Samples recorded = testing::ToSamples(recorder_->stop());
        if (!kSamplesOnTime) return "";
        if (kind_.sink == NullSink::kAsDebianConfiguresIt && lostAtStart_ == 0) {
            return "the sink's latency was not read while the sound played";
        }
        return testing::Difference(sound, recorded, plays, resampled || server_.resamples(), lostAtStart_);
    }

    const ServerCase kind_;
    testing::TempFolder folder_;
    SoundServer server_;
    std::optional<testing::SinkRecorder> recorder_;
    std::size_t lostAtStart_ = 0;
};

class ServerPaths : public ServerPath, public ::testing::WithParamInterface<ServerCase> {
protected:
    ServerPaths() : ServerPath(GetParam()) {}
};

// The last samples are still in the server when SDL has handed them over: a device closed then
// would cut the end of every sound.
TEST_P(ServerPaths, ASoundIsHeardToItsEnd) {
    const Tone tone = MakeTone(Sample::kS16, 0.3);
    const auto wave = file(tone);
    for (int play = 0; play < 3; ++play) {
        roll(wave);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    EXPECT_EQ(unheard(tone.heard, 3), "");
}

// A sound started while the last one plays follows it on the same device, and moves the times
// that device is heard and given up by: a chain of letters' beeps longer than the margin a
// device has after its first sound is heard whole, each straight after the last.
TEST_P(ServerPaths, SoundsThatFollowOnAPlayingDeviceAreHeardToTheirEnd) {
    const Tone first = MakeTone(Sample::kS16, 0.2, 440);
    const Tone next = MakeTone(Sample::kS16, 0.2, 660);
    const auto firstWave = folder_.write("first.wav", first.wave);
    const auto nextWave = folder_.write("next.wav", next.wave);
    constexpr int kFollowing = 12;
    PlayWithoutWaiting(firstWave);
    Samples all = first.heard;
    for (int sound = 0; sound < kFollowing; ++sound) {
        PlayWithoutWaiting(nextWave);
        all.insert(all.end(), next.heard.begin(), next.heard.end());
    }
    learnWhatTheSinkMisses();
    // Past the chain's end: what is lost is not lost to the test's own hurry.
    std::this_thread::sleep_for(std::chrono::milliseconds(200 * (kFollowing + 1) + 800));
    EXPECT_EQ(unheard(all, 1), "");
}

// The pitch of the recording over `seconds` from `from`, in Hz: half its sign changes a second.
double Pitch(const Samples& recorded, std::size_t from, double seconds) {
    const auto count = static_cast<std::size_t>(seconds * SoundServer::kRate);
    int changes = 0;
    for (std::size_t i = from + 1; i < std::min(recorded.size(), from + count); ++i) {
        changes += (recorded[i - 1] < 0) != (recorded[i] < 0);
    }
    return changes / 2.0 / seconds;
}

// A sound of another rate needs a device of its own: on the last one's device it would play at
// that device's rate, higher and shorter.
TEST_P(ServerPaths, ASoundOfAnotherRateIsHeardAtItsOwnPitch) {
    const Tone first = MakeTone(Sample::kS16, 0.2);
    const testing::WaveFormat half{.rate = SoundServer::kRate / 2};
    std::string samples;
    for (int frame = 0; frame < int(half.rate) * 6 / 10; ++frame) {
        const double wave = std::sin(2 * std::numbers::pi * 440.0 * (frame + 0.25) / half.rate);
        testing::PutLittleEndian(samples, static_cast<std::uint16_t>(std::lround(12000 * wave)), 2);
    }
    PlayWithoutWaiting(file(first));
    PlayWithoutWaiting(folder_.write("half.wav", testing::WaveBytes(half, samples)));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    StopAudio();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Samples recorded = testing::ToSamples(recorder_->stop());

    const auto start = std::ranges::find_if(recorded, [](std::int16_t sample) { return std::abs(sample) > 1000; });
    ASSERT_NE(start, recorded.end()) << "nothing was heard";
    // After the first sound has ended, the second plays alone.
    const auto alone = std::size_t(start - recorded.begin()) + SoundServer::kRate / 4;
    if (kSamplesOnTime) {
        EXPECT_NEAR(Pitch(recorded, alone, 0.2), 440, 25);
    }
}

// A server that stops answering (stuck on a busy machine) holds every device it is asked for
// until it goes on: by then the sounds' time has passed, and none of them is played late.
TEST_P(ServerPaths, NoSoundIsPlayedLateWhenTheServerGoesOn) {
    const Tone tone = MakeTone(Sample::kS16, 0.2);
    const auto wave = file(tone);
    const auto paused = std::chrono::steady_clock::now();
    server_.pause();
    // The beep's device is the one that waits on the server, the rest wait their turn.
    PlayWithoutWaiting(wave);
    Roll(wave);
    PlayWithoutWaiting(wave);
    std::this_thread::sleep_until(paused + std::chrono::milliseconds(600));
    server_.resume();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    StopAudio();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const Samples recorded = testing::ToSamples(recorder_->stop());
    const auto heard = std::ranges::find_if(recorded, [](std::int16_t sample) { return std::abs(sample) > 1000; });
    EXPECT_EQ(heard, recorded.end()) << "a sound was heard " << double(heard - recorded.begin()) / SoundServer::kRate
                                     << " s into the recording";
}

struct FormatCase {
    ServerCase server;
    Sample sample;
};

std::string SampleName(Sample sample) {
    switch (sample) {
        case Sample::kU8:
            return "Unsigned8Bit";
        case Sample::kS16:
            return "Signed16Bit";
        case Sample::kS32:
            return "Signed32Bit";
        case Sample::kF32:
            return "Float32Bit";
    }
    return "";
}

void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.server.name << " " << SampleName(row.sample); }

class ServerPathFormats : public ServerPath, public ::testing::WithParamInterface<FormatCase> {
protected:
    ServerPathFormats() : ServerPath(GetParam().server) {}
};

// Each sample format that SDL loads a wave file into reaches the sink as the file has it.
// Floats become 16-bit samples by the server's rounding, so they are matched as resampled ones are.
TEST_P(ServerPathFormats, AreHeardWhole) {
    const Tone tone = MakeTone(GetParam().sample, 0.3);
    roll(file(tone));
    EXPECT_EQ(unheard(tone.heard, 1, GetParam().sample == Sample::kF32), "");
}

std::vector<FormatCase> FormatCases() {
    std::vector<FormatCase> rows;
    for (const ServerCase& server : kServers) {
        for (const Sample sample : {Sample::kU8, Sample::kS16, Sample::kS32, Sample::kF32}) {
            rows.push_back({server, sample});
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerPathFormats, ::testing::ValuesIn(FormatCases()), [](const auto& info) {
    return std::string(info.param.server.name) + "_" + SampleName(info.param.sample);
});

INSTANTIATE_TEST_SUITE_P(Servers, ServerPaths, ::testing::ValuesIn(kServers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
