// Finding each play of a sound in a recording, and how it differs from the sound.
#include "tests/system/recording_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace zentrova::testing {
namespace {

constexpr int kRate = 44100;
// What a server may take before a stream's first sample: 2 ms.
constexpr std::size_t kStartAllowance = kRate * 2 / 1000;
// A resampled play is placed by its first loud sample, then within 2 ms either side by correlation.
constexpr std::int16_t kLoud = 1000;
constexpr std::ptrdiff_t kSearch = kRate * 2 / 1000;
constexpr double kLeastCorrelation = 0.99;
// Resampled silence is near zero, not zero.
constexpr int kQuiet = 2;

std::optional<std::size_t> FirstAbove(const Samples& samples, std::size_t from, int level) {
    for (std::size_t i = from; i < samples.size(); ++i) {
        if (std::abs(int(samples[i])) > level) return i;
    }
    return std::nullopt;
}

// The longest run of quiet samples within [from, from + size).
std::size_t LongestQuiet(const Samples& samples, std::size_t from, std::size_t size) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (std::size_t i = from; i < std::min(samples.size(), from + size); ++i) {
        run = std::abs(int(samples[i])) <= kQuiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

double Correlation(const Samples& sound, const Samples& recorded, std::ptrdiff_t at) {
    double both = 0, soundEnergy = 0, recordedEnergy = 0;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const std::ptrdiff_t j = at + std::ptrdiff_t(i);
        const double heard = j >= 0 && std::size_t(j) < recorded.size() ? recorded[std::size_t(j)] : 0.0;
        both += sound[i] * heard;
        soundEnergy += double(sound[i]) * sound[i];
        recordedEnergy += heard * heard;
    }
    return soundEnergy > 0 && recordedEnergy > 0 ? both / std::sqrt(soundEnergy * recordedEnergy) : 0;
}

std::string Ms(std::size_t samples) { return std::to_string(samples * 1000 / kRate) + " ms"; }

// Where the play found from `cursor` on ends, or why it does not match the sound.
struct Found {
    std::size_t end = 0;
    std::string difference;
};

// Where in the sound, within its first `lost` samples, the samples heard from `at` on begin:
// the first place that the next few samples match.
std::optional<std::size_t> HeardFrom(const Samples& sound, const Samples& recorded, std::size_t at, std::size_t lost) {
    constexpr std::size_t kMatch = 32;
    for (std::size_t from = 0; from <= lost && from + kMatch <= sound.size(); ++from) {
        if (at + kMatch <= recorded.size() &&
            std::equal(sound.begin() + std::ptrdiff_t(from), sound.begin() + std::ptrdiff_t(from + kMatch),
                       recorded.begin() + std::ptrdiff_t(at))) {
            return from;
        }
    }
    return std::nullopt;
}

Found ExactPlay(const Samples& sound, const Samples& recorded, std::size_t cursor, std::size_t lostAtStart) {
    const auto soundStart = FirstAbove(sound, 0, 0);
    const auto heardStart = FirstAbove(recorded, cursor, 0);
    if (!soundStart || !heardStart) return {0, "it was not heard"};
    std::size_t heard = *heardStart - std::min(*heardStart - cursor, *soundStart);
    std::size_t inserted = 0;
    std::size_t first = 0;
    if (lostAtStart > 0) {
        const auto from = HeardFrom(sound, recorded, *heardStart, std::max(lostAtStart, *soundStart));
        if (!from) return {0, "more than its first " + std::to_string(lostAtStart) + " samples were lost"};
        first = *from;
        heard = *heardStart;
    }
    for (std::size_t i = first; i < sound.size();) {
        if (heard >= recorded.size()) return {0, "the recording stops at sample " + std::to_string(i) + " of it"};
        if (recorded[heard] == sound[i]) {
            ++i;
            ++heard;
        } else if (recorded[heard] == 0 && i < kStartAllowance && inserted < kStartAllowance) {
            ++inserted;
            ++heard;
        } else if (recorded[heard] == 0) {
            std::size_t run = 0;
            while (heard + run < recorded.size() && recorded[heard + run] == 0 && sound[i] != 0) ++run;
            return {0, Ms(run) + " of silence (" + std::to_string(run) + " samples) came at sample " +
                           std::to_string(i) + " of it"};
        } else {
            return {0, "its sample " + std::to_string(i) + " arrived as " + std::to_string(recorded[heard]) + ", not " +
                           std::to_string(sound[i])};
        }
    }
    return {heard, ""};
}

Found ResampledPlay(const Samples& sound, const Samples& recorded, std::size_t cursor, std::size_t lostAtStart) {
    const auto soundStart = FirstAbove(sound, 0, kLoud);
    const auto heardStart = FirstAbove(recorded, cursor, kLoud);
    if (!soundStart || !heardStart) return {0, "it was not heard"};
    const std::ptrdiff_t nominal = std::ptrdiff_t(*heardStart) - std::ptrdiff_t(*soundStart);
    std::ptrdiff_t best = nominal;
    double bestCorrelation = -1;
    // A play whose first samples were lost is heard from a later sample of the sound on.
    for (std::ptrdiff_t at = nominal - kSearch - std::ptrdiff_t(lostAtStart); at <= nominal + kSearch; ++at) {
        const double correlation = Correlation(sound, recorded, at);
        if (correlation > bestCorrelation) {
            bestCorrelation = correlation;
            best = at;
        }
    }
    if (bestCorrelation < kLeastCorrelation) {
        return {0, "it matches the sound with a correlation of " + std::to_string(bestCorrelation)};
    }
    const auto from = std::size_t(std::max<std::ptrdiff_t>(best, 0));
    const std::size_t start = std::max(kStartAllowance, lostAtStart);
    const std::size_t quiet = LongestQuiet(recorded, from + start, sound.size() - start);
    const std::size_t soundQuiet = LongestQuiet(sound, 0, sound.size());
    // A hole of a millisecond or more that the sound does not have.
    if (quiet > soundQuiet + kRate / 1000) return {0, Ms(quiet) + " of silence came inside it"};
    return {from + sound.size(), ""};
}

}  // namespace

Samples ToSamples(const std::string& bytes, std::size_t from) {
    Samples samples((bytes.size() - std::min(from, bytes.size())) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<unsigned char>(bytes[from + 2 * i]);
        const auto high = static_cast<unsigned char>(bytes[from + 2 * i + 1]);
        samples[i] = static_cast<std::int16_t>(low | high << 8);
    }
    return samples;
}

std::string Difference(const Samples& sound, const Samples& recorded, int plays, bool resampled,
                       std::size_t lostAtStart) {
    std::size_t cursor = 0;
    for (int play = 1; play <= plays; ++play) {
        const Found found = resampled ? ResampledPlay(sound, recorded, cursor, lostAtStart)
                                      : ExactPlay(sound, recorded, cursor, lostAtStart);
        if (!found.difference.empty()) return "play " + std::to_string(play) + ": " + found.difference;
        cursor = found.end;
    }
    const int level = resampled ? kLoud : 0;
    if (FirstAbove(recorded, cursor, level)) return "more arrived after the last play";
    return "";
}

}  // namespace zentrova::testing
