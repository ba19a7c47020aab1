// Which formats are played, and the device buffer each gets.
#include "system/wave_format.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova {
namespace {

// Checks two decisions drawn from the numbers of a wave format: whether IsPlayable accepts it, and
// how many frames BufferFrames gives its device. Each row carries a format and the verdict
// expected for it, and its name becomes the test's name. Pairs of rows stand on either side of a
// limit, so a limit that moves by one breaks a test.
struct FormatCase {
    const char* name;
    WaveFormat format;
    bool playable;
};

void PrintTo(const FormatCase& row, std::ostream* out) { *out << row.name; }

class WaveFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WaveFormats, ArePlayedOnlyWhereADevicePlaysThemSensibly) {
    EXPECT_EQ(IsPlayable(GetParam().format), GetParam().playable);
}

// The last number of a format is the size of its samples in bytes. At 4000 Hz with one 8-bit
// channel a frame is one byte, so 20000 bytes last exactly 5 s and pass, while 20001 fail.
INSTANTIATE_TEST_SUITE_P(Wave, WaveFormats,
                         ::testing::Values(FormatCase{"CdQuality", {44100, 2, 16, 4}, true},
                                           FormatCase{"LowestRate", {4000, 1, 8, 1}, true},
                                           FormatCase{"HighestRate", {384000, 8, 32, 32}, true},
                                           FormatCase{"BelowLowestRate", {3999, 1, 16, 2}, false},
                                           FormatCase{"AboveHighestRate", {384001, 1, 16, 2}, false},
                                           FormatCase{"RateBeyond32Bits", {std::int64_t{1} << 40, 1, 16, 2}, false},
                                           FormatCase{"NoChannels", {44100, 0, 16, 2}, false},
                                           FormatCase{"NineChannels", {44100, 9, 16, 18}, false},
                                           FormatCase{"TwentyFourBitSamples", {44100, 1, 24, 3}, false},
                                           FormatCase{"LessThanOneFrame", {44100, 2, 16, 3}, false},
                                           FormatCase{"NoSamples", {44100, 1, 16, 0}, false},
                                           FormatCase{"LongestSound", {4000, 1, 8, 20000}, true},
                                           FormatCase{"OneFrameLongerThanTheLongest", {4000, 1, 8, 20001}, false},
                                           FormatCase{"LongestSoundRichest", {384000, 8, 32, 384000 * 32 * 5}, true},
                                           FormatCase{"TwoHoursAt4000Hz", {4000, 1, 8, 4000 * 7200}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 44100 Hz, 25 ms is 1102.5 frames, and the largest power of two within that is 1024; at 4000
// Hz it is 100 frames, which gives 64.
TEST(DeviceBuffer, IsAPowerOfTwoOfAtMost25MillisecondsWithinSdlsCount) {
    EXPECT_EQ(BufferFrames(44100), 1024);
    EXPECT_EQ(BufferFrames(48000), 1024);
    EXPECT_EQ(BufferFrames(22050), 512);
    EXPECT_EQ(BufferFrames(4000), 64);
    EXPECT_EQ(BufferFrames(384000), 8192);
    // Rates no device plays still get a count SDL can hold.
    EXPECT_EQ(BufferFrames(2621440), 8192);
    // Here 25 ms is less than one frame, so the count rests on its floor of 64.
    EXPECT_EQ(BufferFrames(1), 64);
}

}  // namespace
}  // namespace zentrova
