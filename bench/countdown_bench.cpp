// The countdown over a whole round in the real window and event loop: how far each tick
// strays from a second after the one before, and the last tick from the round's length after
// the round was built.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "core/game.h"
#include "system/wave_playback.h"
#include "windows/main_window.h"

namespace zentrova {
namespace {

constexpr double kSecondMs = 1000;

// One round from New Game to its last tick, nothing pressed meanwhile, over the build
// folder with the real sounds (SDL's dummy device, at their pace). The iteration's time is
// the round's length from the end of its build to its last tick.
void BM_CountdownRound(benchmark::State& state) {
    Main window(std::filesystem::path(ZENTROVA_BUILD_DIR), GameSounds{Roll, PlayWithoutWaiting});
    if (window.Load()) {
        state.SkipWithError("the word files cannot be loaded");
        return;
    }
    window.show();
    QCoreApplication::processEvents();
    auto* timer1 = window.findChild<QTimer*>("Timer1");
    auto* timer2 = window.findChild<QTimer*>("Timer2");
    double worstGapMs = 0, shortestGapMs = 1e9, longestGapMs = 0, lastTickErrorMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        std::vector<qint64> ticks;  // since the round was built, in ns
        // Connected after the window's own handlers: they see the round built and each tick counted.
        const auto built = QObject::connect(timer2, &QTimer::timeout, [&clock] { clock.start(); });
        const auto ticked = QObject::connect(timer1, &QTimer::timeout, [&] { ticks.push_back(clock.nsecsElapsed()); });
        window.findChild<QAbstractButton*>("Command1")->click();
        while (timer2->isActive() || timer1->isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(built);
        QObject::disconnect(ticked);
        if (ticks.size() != static_cast<std::size_t>(kRoundSeconds)) {
            state.SkipWithError("the round did not count down a tick for each of its seconds");
            return;
        }
        // The first gap is from the round's build, when the countdown started.
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const double gapMs = static_cast<double>(ticks[i] - (i == 0 ? 0 : ticks[i - 1])) * 1e-6;
            shortestGapMs = std::min(shortestGapMs, gapMs);
            longestGapMs = std::max(longestGapMs, gapMs);
            worstGapMs = std::max(worstGapMs, std::abs(gapMs - kSecondMs));
        }
        const double lastMs = static_cast<double>(ticks.back()) * 1e-6;
        lastTickErrorMs = lastMs - kRoundSeconds * kSecondMs;
        state.SetIterationTime(lastMs * 1e-3);
    }
    state.counters["worst_gap_error_ms"] = worstGapMs;
    state.counters["shortest_gap_ms"] = shortestGapMs;
    state.counters["longest_gap_ms"] = longestGapMs;
    state.counters["last_tick_error_ms"] = lastTickErrorMs;
}
BENCHMARK(BM_CountdownRound)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zentrova
