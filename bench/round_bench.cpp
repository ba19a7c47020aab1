// How long building a round and loading the dictionary take, with the set and with a plain search.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/bench_data.h"
#include "core/candidates.h"
#include "core/game.h"
#include "tests/support/fixed_source.h"
#include "tests/support/plain_rules.h"
#include "tests/support/temp_folder.h"

namespace zentrova {
namespace {

constexpr const char* kSeed = "planet";

// Controls that remember only what the round builder reads back: the slot tops.
class QuietControls final : public GameControls {
public:
    std::string letterCaption(int) const override { return {}; }
    void setLetterCaption(int, const std::string&) override {}
    void setLetterEnabled(int, bool) override {}
    std::string entryText() const override { return {}; }
    void setEntryText(const std::string&) override {}
    void setEnterEnabled(bool) override {}
    void setScoreCaption(const std::string&) override {}
    void setTimeCaption(const std::string&) override {}
    void setStatusCaption(const std::string&) override {}
    void createSlot(WordColumn, int) override {}
    int slotTop(WordColumn, int element) const override { return 195 + 405 * element; }
    int slotHeight(WordColumn, int) const override { return 375; }
    void setSlotTop(WordColumn, int, int) override {}
    void setSlotVisible(WordColumn, int, bool) override {}
    void setSlotCaption(WordColumn, int, const std::string&) override {}
    void revealSlot(WordColumn, int, const std::string&) override {}
    void destroySlot(WordColumn, int) override {}
    void setCountdownEnabled(bool) override {}
    void setDeferredStartEnabled(bool) override {}
    void beep() override {}
};

// `lines` random lower-case words of 2 to 8 letters, plus every word the seed
// spells, so a round files as many words as a real one.
std::string SyntheticDictionary(int lines) {
    std::mt19937 random(7);
    std::string text = "\r\n";
    for (int i = 0; i < lines; ++i) {
        const int length = std::uniform_int_distribution<int>(2, 8)(random);
        for (int c = 0; c < length; ++c) text += static_cast<char>('a' + random() % 26);
        text += "\r\n";
    }
    for (const char* word : {"plan", "plane", "planet", "net", "ant", "pat", "tap", "lap", "pal", "ten", "tan", "pen",
                             "leap", "plate", "petal", "lean", "neat", "at", "an"}) {
        text += std::string(word) + "\r\n";
    }
    return text;
}

// Real play: the shipped seed file, a new seed each round; `lines` 0 is the
// shipped dictionary, otherwise a large one of that many lines.
void BM_BuildRoundFreshSeeds(benchmark::State& state, int lines) {
    testing::TempFolder folder;
    const std::filesystem::path appDir = bench::PlayFolder(folder, lines);
    auto files = std::get<WordFiles>(LoadWordFiles(appDir));
    bench::SeedWalk seeds(files.SeedCount);
    QuietControls controls;
    Game game(appDir, std::move(files), controls, seeds, [](const std::filesystem::path&) {});
    for (auto _ : state) benchmark::DoNotOptimize(game.BuildRound());
}
BENCHMARK_CAPTURE(BM_BuildRoundFreshSeeds, shipped, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildRoundFreshSeeds, lines200000, 200000)->Unit(benchmark::kMicrosecond);

// The hot case beside it: one seed from a one-line seed file, every round the same lookups.
void BM_BuildRoundWithSet(benchmark::State& state) {
    testing::TempFolder folder;
    folder.write("words", SyntheticDictionary(static_cast<int>(state.range(0))));
    folder.write("words2", std::string(kSeed) + "\r\n");
    folder.write("accepted", "\r\n");
    QuietControls controls;
    testing::FixedSource source({0.5});
    Game game(folder.path(), std::get<WordFiles>(LoadWordFiles(folder.path())), controls, source,
              [](const std::filesystem::path&) {});
    for (auto _ : state) benchmark::DoNotOptimize(game.BuildRound());
}
BENCHMARK(BM_BuildRoundWithSet)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);

// The same candidates looked up by a plain search of the text, as the game
// would without its set.
void BM_RoundLookupsWithLinearSearch(benchmark::State& state) {
    // The text is folded once, outside the round.
    const std::string text = testing::PlainFold(SyntheticDictionary(static_cast<int>(state.range(0))));
    const auto candidates = BuildCandidates({"p", "l", "a", "n", "e", "t"});
    for (auto _ : state) {
        int found = 0;
        for (const auto& list : candidates) {
            for (const auto& candidate : list) found += testing::PlainLookupInFolded(text, candidate);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RoundLookupsWithLinearSearch)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_LoadWordFiles(benchmark::State& state) {
    testing::TempFolder folder;
    folder.write("words", SyntheticDictionary(static_cast<int>(state.range(0))));
    folder.write("words2", std::string(kSeed) + "\r\n");
    folder.write("accepted", "\r\n");
    for (auto _ : state) benchmark::DoNotOptimize(LoadWordFiles(folder.path()));
}
BENCHMARK(BM_LoadWordFiles)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova
