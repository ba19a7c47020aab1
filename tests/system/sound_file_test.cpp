// Reading a sound file: ordinary files up to the size cap, refused from their size beyond it.
#include "system/sound_file.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/input_file.h"

#include "tests/support/temp_folder.h"

namespace zentrova {
namespace {

struct SizeCase {
    const char* name;
    std::size_t size;
    bool read;
};

void PrintTo(const SizeCase& row, std::ostream* out) { *out << row.name; }

class SoundFileSizes : public ::testing::TestWithParam<SizeCase> {};

constexpr std::uintmax_t kCap = 100;

TEST_P(SoundFileSizes, AreReadUpToTheCap) {
    const testing::TempFolder folder;
    const std::string bytes(GetParam().size, 'z');
    const auto read = ReadFileBytes(folder.write("sound.wav", bytes), kCap);
    ASSERT_EQ(std::holds_alternative<std::string>(read), GetParam().read);
    if (GetParam().read) {
        EXPECT_EQ(std::get<std::string>(read), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SoundFileSizes,
                         ::testing::Values(SizeCase{"Empty", 0, true}, SizeCase{"BelowTheCap", kCap - 1, true},
                                           SizeCase{"AtTheCap", kCap, true}, SizeCase{"OneByteOver", kCap + 1, false},
                                           SizeCase{"FarOver", 100 * kCap, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundFileCap, HoldsTheLongestSoundInTheRichestPlayableFormat) {
    // 2.5 s at 384 kHz, 8 channels of 32-bit samples, and a header.
    EXPECT_GE(kLargestSoundFile, std::uintmax_t{384000} * 8 * 4 * 5 / 2 + 44);
}

}  // namespace
}  // namespace zentrova
