// Whether a recording of a sound server's sink holds a sound, played a number of times, whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentrova::testing {

using Samples = std::vector<std::int16_t>;

// 16-bit little-endian samples from `bytes`, from byte `from` on.
Samples ToSamples(const std::string& bytes, std::size_t from = 0);

// Why `recorded` does not hold `sound` `plays` times, one after another with silence between,
// each whole and in order with no silence inserted (a server may take up to 2 ms before a
// stream's first sample), and nothing after the last; empty when it does. Where the server
// resamples, a play need only match the sound with a correlation of at least 0.99. A sink that
// re-renders what it has mixed ahead as a stream joins (PulseAudio's, as Debian configures it)
// has its monitor miss up to its latency of the stream's first samples: `lostAtStart` of them
// may be missing from the start of each play.
std::string Difference(const Samples& sound, const Samples& recorded, int plays, bool resampled,
                       std::size_t lostAtStart = 0);

}  // namespace zentrova::testing
