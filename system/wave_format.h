// Which wave formats a sound device plays sensibly, and the device buffer for them.
#pragma once

#include <chrono>
#include <cstdint>

namespace zentrova {

// A loaded sound: its samples' format and how many bytes of them there are.
struct WaveFormat {
    std::int64_t rate = 0;      // frames a second
    std::int64_t channels = 0;  // samples a frame
    std::int64_t bits = 0;      // bits a sample
    std::int64_t bytes = 0;     // of samples

    std::int64_t frameBytes() const { return channels * bits / 8; }
    std::int64_t frames() const { return frameBytes() > 0 ? bytes / frameBytes() : 0; }
};

// The rates, channel counts and sample sizes that sound devices play: telephone
// quality up to the highest studio rate, mono up to 7.1, 8 to 32-bit samples.
inline constexpr std::int64_t kLowestRate = 4000;
inline constexpr std::int64_t kHighestRate = 384000;
inline constexpr std::int64_t kMostChannels = 8;

// The longest sound played: twice the longest of the game's own (the start sound, 2.5 s), so a
// sound made a little longer still plays, while a longer file (a song, a recording left running)
// would hold the window for as long as it lasts.
inline constexpr std::chrono::seconds kLongestSound{5};

// Whether the format is one a device plays sensibly, with at least one frame of it and for no
// longer than kLongestSound.
bool IsPlayable(const WaveFormat& format);

// How long the sound lasts; only for a playable format.
std::chrono::duration<double> Duration(const WaveFormat& format);

// Frames of the device buffer: the largest power of two of at most 25 ms, and at least 64 frames
// (16 ms at the lowest rate). A PulseAudio server keeps about one buffer of a stream ahead of its
// sink, so a shorter buffer leaves the sink holes to fill with silence whenever SDL's thread is late.
int BufferFrames(std::int64_t rate);

// How long a device buffer of the format lasts: what the device holds ahead of what is heard.
std::chrono::duration<double> BufferDuration(const WaveFormat& format);

}  // namespace zentrova
