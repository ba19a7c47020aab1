// Loading SDL2 and libasound at run time: refused whole when SDL2 or one of its functions is
// missing, libasound optional, and loaded once for the process whichever threads ask first.
#include "system/sdl_library.h"

#include <gtest/gtest.h>

#include <array>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

#include "system/sound_file.h"
#include "tests/support/wave_bytes.h"

namespace zentrova {
namespace {

constexpr const char* kMissingFile = "libzentrova-none.so.0";

struct Files {
    const char* name;
    const char* sdl;
    const char* alsa;
    bool loaded;
    bool alsaHandler;  // whether ALSA's messages can be quieted
};

void PrintTo(const Files& files, std::ostream* out) { *out << files.name; }

class SdlLibraryFiles : public ::testing::TestWithParam<Files> {};

// SDL2 is needed whole; libasound only quiets ALSA's messages, and sound plays without it.
TEST_P(SdlLibraryFiles, AreLoadedWithEverySdlFunction) {
    const auto loaded = LoadSdl(GetParam().sdl, GetParam().alsa);
    ASSERT_EQ(loaded.has_value(), GetParam().loaded);
    if (loaded) {
        EXPECT_EQ(loaded->SetAlsaErrorHandler != nullptr, GetParam().alsaHandler);
    }
}

// A library standing in for another is there but lacks its functions (libasound SDL's; the
// C library's maths, which needs no libasound, the ALSA function).
INSTANTIATE_TEST_SUITE_P(Sdl, SdlLibraryFiles,
                         ::testing::Values(Files{"Installed", kSdlFile, kAlsaFile, true, true},
                                           Files{"NoSdlFile", kMissingFile, kAlsaFile, false, false},
                                           Files{"NoAlsaFile", kSdlFile, kMissingFile, true, false},
                                           Files{"SdlFileWithoutSdlFunctions", kAlsaFile, kAlsaFile, false, false},
                                           Files{"AlsaFileWithoutAlsaFunctions", kSdlFile, "libm.so.6", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sound files are checked on the caller's thread and played on the audio thread, so the first
// of either loads the libraries; every thread that asks at once must see the one load.
TEST(SdlLibrary, IsLoadedOnceForThreadsThatAskAtOnce) {
    const std::string wave = testing::WaveBytes({}, std::string(2000, '\x10'));
    constexpr int kThreads = 8;
    std::barrier ready(kThreads);
    std::array<const SdlFunctions*, kThreads> seen{};
    std::array<bool, kThreads> loadedWave{};
    std::vector<std::thread> threads;
    threads.reserve(kThreads);
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            loadedWave[i] = LoadWave(wave) != nullptr;
            seen[i] = Sdl();
            if (seen[i] != nullptr) seen[i]->TLSCleanup();
        });
    }
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_TRUE(loadedWave[i]) << "thread " << i;
        EXPECT_NE(seen[i], nullptr) << "thread " << i;
        EXPECT_EQ(seen[i], seen[0]) << "thread " << i;
    }
}

}  // namespace
}  // namespace zentrova
