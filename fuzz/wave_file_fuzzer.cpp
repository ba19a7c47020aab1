// Fuzzes the checks a sound file passes before it is played: a file that is accepted is
// played in a format a device plays sensibly, with a device buffer SDL can count and a
// length that bounds how long Roll holds the game; anything else is refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "system/sdl_library.h"
#include "system/sound_file.h"
#include "system/wave_format.h"

using zentrova::fuzzing::Require;

// The input is the wave file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without SDL2 every file would be refused, and the fuzzer would see none of its checks.
    Require(zentrova::Sdl() != nullptr, "SDL2 could not be loaded");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto wave = zentrova::LoadWave(bytes);
    if (!wave) return 0;

    const zentrova::WaveFormat format = wave->format();
    Require(zentrova::IsPlayable(format), "a format no device plays sensibly was accepted");
    Require(format.rate == wave->spec().freq && format.channels == wave->spec().channels,
            "the checked format is not the one SDL plays");
    Require(format.rate >= zentrova::kLowestRate && format.rate <= zentrova::kHighestRate, "the rate is out of range");
    Require(format.channels >= 1 && format.channels <= zentrova::kMostChannels, "the channel count is out of range");
    Require(format.frames() >= 1, "a sound without a frame was accepted");

    const int frames = zentrova::BufferFrames(format.rate);
    Require(frames >= 64 && frames <= 8192 && (frames & (frames - 1)) == 0,
            "the device buffer is not a count SDL takes");
    // Roll waits one buffer beyond the sound, so a longer one would hold every press longer.
    Require(double(frames) / double(format.rate) <= 0.025, "a device buffer lasts longer than 25 ms");

    const double seconds = zentrova::Duration(format).count();
    Require(std::isfinite(seconds) && seconds > 0, "the sound's length is not a time");
    // SDL's samples fit its 32-bit length, so no sound outlasts that many bytes at the lowest rate.
    Require(seconds <= 4294967296.0 / double(format.frameBytes() * format.rate), "the length outgrows the samples");
    return 0;
}
