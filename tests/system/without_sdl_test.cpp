// The game's sounds where SDL2 cannot be loaded: this program's dlopen finds no file of it,
// and every sound is skipped without a word and without holding its caller, as without a sound card.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "system/sound_file.h"
#include "system/wave_playback.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wave_bytes.h"
#include "tests/system/returns_within.h"

namespace {

std::atomic<int> sdlOpens{0};

}  // namespace

// Stands in for the C library's dlopen for every call from this program: there is no file of
// SDL2 to load, and any other file loads as ever.
extern "C" void* dlopen(const char* file, int mode) noexcept {
    if (file != nullptr && std::string_view(file).starts_with("libSDL2")) {
        ++sdlOpens;
        return nullptr;
    }
    static const auto next = reinterpret_cast<void* (*)(const char*, int)>(dlsym(RTLD_NEXT, "dlopen"));
    return next(file, mode);
}

namespace zentrova {
namespace {

struct Use {
    const char* name;
    std::function<void(const std::filesystem::path& wave)> play;
};

void PrintTo(const Use& use, std::ostream* out) { *out << use.name; }

class SoundWithoutSdl : public ::testing::TestWithParam<Use> {};

TEST_P(SoundWithoutSdl, IsSkippedWithoutAWord) {
    const testing::TempFolder folder;
    // Two seconds of a tone: a sound played, or waited for, would outlast the limit.
    const auto wave =
        folder.write("sound.wav", testing::WaveBytes({}, std::string(std::size_t{2} * 22050 * 2, '\x10')));

    std::string noise;
    EXPECT_TRUE(testing::SoundReturnsWithin(std::chrono::seconds(1), [&] {
        noise = testing::StderrDuring(folder.path() / "stderr.txt", [&] {
            GetParam().play(wave);
            GetParam().play(wave);
            StopAudio();
        });
    })) << "the sound held its caller";
    EXPECT_EQ(noise, "");
    EXPECT_GT(sdlOpens.load(), 0) << "SDL2 was never asked for";
}

INSTANTIATE_TEST_SUITE_P(
    Sdl, SoundWithoutSdl,
    ::testing::Values(Use{"Roll", [](const auto& wave) { Roll(wave); }},
                      Use{"PlayWithoutWaiting", [](const auto& wave) { PlayWithoutWaiting(wave); }},
                      Use{"LoadWave", [](const auto& wave) { EXPECT_EQ(LoadWave(*ReadSoundFile(wave)), nullptr); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
