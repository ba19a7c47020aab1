// The formats a sound device plays sensibly, and the device buffer for them.
#include "system/wave_format.h"

namespace zentrova {

bool IsPlayable(const WaveFormat& format) {
    const bool sampleSize = format.bits == 8 || format.bits == 16 || format.bits == 32;
    return sampleSize && format.rate >= kLowestRate && format.rate <= kHighestRate && format.channels >= 1 &&
           format.channels <= kMostChannels && format.frames() >= 1 &&
           format.frames() <= kLongestSound.count() * format.rate;
}

std::chrono::duration<double> Duration(const WaveFormat& format) {
    return std::chrono::duration<double>(double(format.frames()) / double(format.rate));
}

int BufferFrames(std::int64_t rate) {
    // SDL counts a buffer's frames in 16 bits; 8192 frames are 21 ms at the highest rate.
    constexpr std::int64_t kMostFrames = 8192;
    std::int64_t frames = 64;
    while (frames < kMostFrames && frames * 2 <= rate / 40) frames *= 2;
    return static_cast<int>(frames);
}

std::chrono::duration<double> BufferDuration(const WaveFormat& format) {
    return std::chrono::duration<double>(double(BufferFrames(format.rate)) / double(format.rate));
}

}  // namespace zentrova
