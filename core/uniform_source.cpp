// Production randomness: a Mersenne Twister seeded from the high-resolution clock.
#include "core/uniform_source.h"

#include <chrono>

namespace zentrova {

void ClockSeededSource::reseed() {
    engine_.seed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

double ClockSeededSource::next() {
    // The top 53 bits as a fraction: exactly uniform and never 1.0, which
    // uniform_real_distribution does not promise.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace zentrova
