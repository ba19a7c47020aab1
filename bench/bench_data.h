// What the benchmarks play with: the shipped word files, a large dictionary, and a new seed each round.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/uniform_source.h"
#include "tests/support/temp_folder.h"

namespace zentrova::bench {

// The shipped data folder (words, words2) of the source tree.
std::filesystem::path ShippedDataFolder();

std::string ReadFile(const std::filesystem::path& file);

// A shipped sound file, from the data folder's audio folder.
std::filesystem::path ShippedSound(const std::string& name);
// The length of a shipped sound: 16-bit mono samples at 44100 Hz after a 44-byte header.
double SoundSeconds(const std::filesystem::path& file);

// The shipped dictionary followed by random lower-case words of 2 to 8
// letters, `lines` lines in all: a round finds real words and many more.
std::string LargeDictionary(int lines);

// The folder a benchmark plays from: the shipped data when `lines` is 0,
// otherwise `folder` holding a large dictionary of `lines` lines and the
// shipped seed file.
std::filesystem::path PlayFolder(testing::TempFolder& folder, int lines);

// Picks every line of a seed file of `count` lines once, in a scrambled but
// fixed order, then starts over: a new seed each round, as in play, so the
// processor cannot learn one round's lookups.
class SeedWalk final : public UniformSource {
public:
    explicit SeedWalk(std::int32_t count);
    void reseed() override {}
    double next() override;

private:
    std::vector<std::int32_t> lines_;
    std::size_t next_ = 0;
};

}  // namespace zentrova::bench
