// The shipped sounds: their wave format, their length and their level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAudioDir = std::filesystem::path(ZENTROVA_DATA_DIR) / "audio";

std::uint32_t Little(const std::string& bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

struct Wave {
    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads a RIFF wave file's format chunk and 16-bit samples; a file that is
// not one leaves the format at 0.
Wave ReadWave(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    Wave wave;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wave;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) break;
        if (id == "fmt " && size >= 16) {
            wave.format = Little(bytes, body, 2);
            wave.channels = Little(bytes, body + 2, 2);
            wave.rate = Little(bytes, body + 4, 4);
            wave.bits = Little(bytes, body + 14, 2);
        } else if (id == "data") {
            for (std::size_t i = body; i + 1 < body + size; i += 2) {
                wave.samples.push_back(static_cast<std::int16_t>(Little(bytes, i, 2)));
            }
        }
        at = body + size + size % 2;  // chunks are padded to an even length
    }
    return wave;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

struct Sound {
    const char* file;
    double maxSeconds;  // playback holds the game until the sound has ended
};

// The beep does not hold the game, but a long one would run into the next.
constexpr Sound kSounds[] = {{"start.wav", 2.5}, {"new.wav", 1.0}, {"alphabets.wav", 0.15}, {"beep.wav", 0.3}};

TEST(ShippedSounds, AreShortMonoPcmThatNeitherClipsNorIsSilent) {
    for (const Sound& sound : kSounds) {
        SCOPED_TRACE(sound.file);
        const Wave wave = ReadWave(kAudioDir / sound.file);
        EXPECT_EQ(wave.format, 1u) << "not PCM";
        EXPECT_EQ(wave.channels, 1u);
        EXPECT_EQ(wave.bits, 16u);
        EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100) << wave.rate;
        if (wave.samples.empty() || wave.rate == 0) {
            ADD_FAILURE() << "no samples";
            continue;
        }
        EXPECT_LE(static_cast<double>(wave.samples.size()) / wave.rate, sound.maxSeconds);
        const int peak = Peak(wave.samples);
        EXPECT_LT(peak, 32767) << "clips";
        EXPECT_GT(peak, 32767 / 10) << "peaks below -20 dBFS";
        // An abrupt end is heard as a click.
        EXPECT_LT(std::abs(static_cast<int>(wave.samples.back())), 100);
    }
}

}  // namespace
