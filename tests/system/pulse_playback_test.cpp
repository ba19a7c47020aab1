// The game's sounds through a real PulseAudio server, with SDL's pulseaudio driver: the
// test starts its own server with a null sink and records what reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pulse_server.h"
#include "wave_playback.h"

namespace zentrova {
namespace {

using Seconds = std::chrono::duration<double>;
using Samples = std::vector<std::int16_t>;
using testing::PulseServer;

const std::filesystem::path kAudioDir = std::filesystem::path(ZENTROVA_DATA_DIR) / "audio";

Samples ToSamples(const std::string& bytes, std::size_t from = 0, std::size_t size = std::string::npos) {
    size = std::min(size, bytes.size() - from);
    Samples samples(size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[from + 2 * i]);
        const auto high = static_cast<unsigned char>(bytes[from + 2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(low | high << 8);
    }
    return samples;
}

// The samples of a shipped sound: 16-bit mono, the server's own format, so none is resampled.
Samples ShippedSamples(const std::string& name) {
    std::ifstream in(kAudioDir / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto data = bytes.find("data");
    if (data == std::string::npos) return {};
    return ToSamples(bytes, data + 8);
}

std::optional<std::size_t> FirstNonZero(const Samples& samples) {
    const auto at = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
    if (at == samples.end()) return std::nullopt;
    return std::size_t(at - samples.begin());
}

// Why the recording does not hold the sound whole: every sample, unchanged, in order, nothing
// after it; silence may come between. SDL's pulseaudio driver keeps one buffer in its stream,
// so the null sink, which never re-renders, finds the stream empty for a moment now and then
// while SDL refills it, the longer the busier the machine (a desktop's sink re-renders that
// part). Empty when it does.
std::string Difference(const Samples& sound, const Samples& recorded) {
    const auto soundStart = FirstNonZero(sound);
    const auto heardStart = FirstNonZero(recorded);
    if (!soundStart || !heardStart) return "nothing was heard";
    std::size_t heard = *heardStart >= *soundStart ? *heardStart - *soundStart : 0;
    for (std::size_t i = 0; i < sound.size();) {
        if (heard >= recorded.size()) return "the recording stops at sample " + std::to_string(i) + " of the sound";
        if (recorded[heard] == sound[i]) {
            ++i;
        } else if (recorded[heard] != 0) {
            return "sample " + std::to_string(i) + " arrived as " + std::to_string(recorded[heard]) + ", not " +
                   std::to_string(sound[i]);
        }
        ++heard;
    }
    if (std::any_of(recorded.begin() + std::ptrdiff_t(heard), recorded.end(), [](std::int16_t s) { return s != 0; })) {
        return "more arrived after the sound's end";
    }
    return "";
}

class PulsePlayback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server_.failure(), "");
        server_.useInThisProcess();
        setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
        recorder_.emplace(server_);
        ASSERT_TRUE(recorder_->started()) << "parec did not start recording (is pulseaudio-utils installed?)";
    }
    void TearDown() override { StopAudio(); }

    // Stops recording once every device has closed (each plays its sound out first) and the
    // sink has had a moment to pass the last samples on.
    Samples recorded() {
        StopAudio();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return ToSamples(recorder_->stop());
    }

    PulseServer server_;
    std::optional<testing::SinkRecorder> recorder_;
};

class PulsePlaybackSounds : public PulsePlayback, public ::testing::WithParamInterface<const char*> {};

TEST_P(PulsePlaybackSounds, ArriveWholeAndRollReturnsWhenTheSoundHasEnded) {
    const Samples sound = ShippedSamples(GetParam());
    ASSERT_FALSE(sound.empty());
    const Seconds length(double(sound.size()) / PulseServer::kRate);

    const auto start = std::chrono::steady_clock::now();
    Roll(kAudioDir / GetParam());
    const Seconds elapsed = std::chrono::steady_clock::now() - start;
    const Samples heard = recorded();

    EXPECT_GE(elapsed.count(), length.count());
    EXPECT_LT(elapsed.count(), length.count() + 1.0) << "Roll held its caller too long";
    EXPECT_EQ(Difference(sound, heard), "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, PulsePlaybackSounds, ::testing::Values("start.wav", "new.wav", "alphabets.wav"),
                         [](const auto& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('.'));
                         });

TEST_F(PulsePlayback, TheBeepIsHeardAndTheCallerDoesNotWait) {
    const Samples beep = ShippedSamples("beep.wav");
    ASSERT_FALSE(beep.empty());
    const Seconds length(double(beep.size()) / PulseServer::kRate);

    const auto start = std::chrono::steady_clock::now();
    PlayWithoutWaiting(kAudioDir / "beep.wav");
    const Seconds elapsed = std::chrono::steady_clock::now() - start;
    const Samples heard = recorded();

    EXPECT_LT(elapsed.count(), length.count() / 2) << "the caller waited for the beep";
    const auto loudest =
        std::max_element(heard.begin(), heard.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); });
    ASSERT_NE(loudest, heard.end());
    EXPECT_GT(std::abs(*loudest), 32767 / 4) << "the beep was not heard";
    EXPECT_EQ(Difference(beep, heard), "");
}

}  // namespace
}  // namespace zentrova
