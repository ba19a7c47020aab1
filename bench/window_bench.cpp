// What a player waits for in the real window: the deferred start with its
// slots, the main window's first paint, START until the main window shows, and
// a click until what it shows is on the X server's screen.
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/game_launcher.h"
#include "bench/bench_data.h"
#include "system/wave_playback.h"
#include "tests/support/temp_folder.h"
#include "tests/system/sound_server.h"
#include "windows/main_window.h"

namespace zentrova {
namespace {

void Silent(const std::filesystem::path&) {}

// Fires Timer2's tick as the event loop would, then lets the window take in
// what the tick changed (shown slots, repaints), as it would before the next event.
void DeferredStart(const Main& window) {
    QMetaObject::invokeMethod(window.findChild<QTimer*>("Timer2"), "timeout", Qt::DirectConnection);
    QCoreApplication::processEvents();
}

// The shipped word files (`lines` 0) or a dictionary of `lines` lines with the
// shipped seeds; a new seed each round.
void BM_DeferredStart(benchmark::State& state, int lines) {
    testing::TempFolder folder;
    const std::filesystem::path appDir = bench::PlayFolder(folder, lines);
    const std::string seeds = bench::ReadFile(appDir / "words2");
    const auto seedCount = static_cast<std::int32_t>(std::count(seeds.begin(), seeds.end(), '\n'));
    Main window(appDir, Silent, std::make_unique<bench::SeedWalk>(seedCount));
    if (window.Load()) {
        state.SkipWithError("the word files cannot be loaded");
        return;
    }
    // The window's own first paint is not the round's: on an X server it comes
    // with the expose, once the window manager has mapped the window, which
    // would otherwise land in one of the measured ticks.
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window is not shown");
        return;
    }
    QTest::qWait(50);
    // What set-up left for deletion is deleted now, as the game's event loop would: a plain
    // processEvents cannot deliver it, and Qt would walk it again on every tick.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int slotCount = 0;
    for (auto _ : state) {
        DeferredStart(window);
        for (const WordColumn column : kWordColumns) slotCount += window.game()->FoundCount(column);
    }
    state.counters["slots"] = benchmark::Counter(slotCount, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_DeferredStart, shipped, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeferredStart, lines200000, 200000)->Unit(benchmark::kMillisecond);

// Sees the main window's background being painted: the end of the event that
// painted it is the end of the window's first paint.
class BackgroundPaint : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->objectName() == "Image2") {
            auto* widget = qobject_cast<QWidget*>(object);
            seen |= widget && widget->window()->objectName() == "Main";
        }
        return false;
    }
    bool seen = false;
};

void WaitForBackground(const BackgroundPaint& paint) {
    while (!paint.seen) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Building Main over the shipped files, drawing it for the X server and painting it once,
// with a silent start sound.
void BM_MainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QPixmapCache::clear();
        state.ResumeTiming();
        BackgroundPaint paint;
        qApp->installEventFilter(&paint);
        auto window = std::make_unique<Main>(bench::ShippedDataFolder(), Silent);
        if (window->Load()) {
            state.SkipWithError("the word files cannot be loaded");
            return;
        }
        window->show();
        WaitForBackground(paint);
        state.PauseTiming();
        qApp->removeEventFilter(&paint);
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);

// START pressed until the main window's first paint, with the real start sound (SDL's dummy
// device at the sound's pace, or a server): how long beyond Roll's own time (beyond_sound_ms)
// and beyond the sound's length (beyond_length_ms).
constexpr qint64 kReadingMs = 500;

// The game's sounds with `timedRoll` in Roll's place, and the start sound played on a thread
// of its own while Main is drawn, as RollWhile has it.
GameSounds TimedSounds(const WavePlayer& timedRoll) {
    return {timedRoll, {}, [timedRoll](const std::filesystem::path& wave, const std::function<void()>& work) {
                const std::jthread sound([&] { timedRoll(wave); });
                work();
            }};
}

// Begins the game, and lets the start-up window stand while a player looks at it a while
// before pressing START; that window, or null where none shows.
QWidget* BeginAndRead(GameLauncher& launcher) {
    launcher.begin();
    QElapsedTimer reading;
    reading.start();
    while (reading.elapsed() < kReadingMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "Start" && window->isVisible()) return window;
    }
    return nullptr;
}

void BM_StartToMainPainted(benchmark::State& state) {
    const auto appDir = std::filesystem::path(ZENTROVA_BUILD_DIR);
    const double lengthMs = bench::SoundSeconds(bench::ShippedSound("start.wav")) * 1e3;
    double beyondSoundMs = 0, beyondLengthMs = 0;
    for (auto _ : state) {
        QPixmapCache::clear();  // each round of the benchmark a new start of the game
        // The sounds' own time, to tell the wait beyond the start sound.
        qint64 soundNs = 0;
        const auto timedRoll = [&soundNs](const std::filesystem::path& wave) {
            QElapsedTimer sound;
            sound.start();
            Roll(wave);
            soundNs += sound.nsecsElapsed();
        };
        GameLauncher launcher(appDir, TimedSounds(timedRoll), [](const QString&) {});
        QWidget* start = BeginAndRead(launcher);
        if (!start) {
            state.SkipWithError("no start-up window");
            return;
        }
        BackgroundPaint paint;
        qApp->installEventFilter(&paint);
        QElapsedTimer clock;
        clock.start();
        start->findChild<QPushButton*>("Command1")->click();
        WaitForBackground(paint);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        beyondSoundMs += static_cast<double>(clock.nsecsElapsed() - soundNs) * 1e-6;
        beyondLengthMs += static_cast<double>(clock.nsecsElapsed()) * 1e-6 - lengthMs;
        qApp->removeEventFilter(&paint);
        state.PauseTiming();
        if (Main* main = launcher.mainWindow()) main->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["beyond_sound_ms"] = benchmark::Counter(beyondSoundMs, benchmark::Counter::kAvgIterations);
    state.counters["beyond_length_ms"] = benchmark::Counter(beyondLengthMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToMainPainted)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Two points of the screen watched from an X connection of its own, on a thread of its own:
// when each first stops being black, the empty screen's colour and an unpainted window's.
class PointsWatch {
public:
    PointsWatch(QPoint frame, QPoint inside)
        : connection_(xcb_connect(nullptr, nullptr)),
          root_(xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root),
          frame_(frame),
          inside_(inside),
          thread_([this] { watch(); }) {}
    ~PointsWatch() {
        stop_ = true;
        thread_.join();
        xcb_disconnect(connection_);
    }
    PointsWatch(const PointsWatch&) = delete;
    PointsWatch& operator=(const PointsWatch&) = delete;

    // Waits up to a second for the inside to show.
    bool waitForInside() {
        for (const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
             !insideSeen_ && std::chrono::steady_clock::now() < limit;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        return insideSeen_;
    }
    std::chrono::steady_clock::time_point frameAt() const { return frameAt_; }
    std::chrono::steady_clock::time_point insideAt() const { return insideAt_; }

private:
    bool black(QPoint point) const {
        const auto cookie = xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(point.x()),
                                          int16_t(point.y()), 1, 1, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
        if (!reply) return true;
        std::uint32_t pixel = 0;
        std::copy_n(xcb_get_image_data(reply), std::min(4, xcb_get_image_data_length(reply)),
                    reinterpret_cast<std::uint8_t*>(&pixel));
        std::free(reply);
        return (pixel & 0xFFFFFF) == 0;
    }
    void watch() {
        while (!stop_ && !insideSeen_) {
            const auto now = std::chrono::steady_clock::now();
            if (!frameSeen_ && !black(frame_)) {
                frameAt_ = now;
                frameSeen_ = true;
            }
            if (!black(inside_)) {
                insideAt_ = now;
                if (!frameSeen_) frameAt_ = now;
                frameSeen_ = true;
                insideSeen_ = true;
            }
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    QPoint frame_, inside_;
    std::atomic<bool> stop_ = false, frameSeen_ = false, insideSeen_ = false;
    std::chrono::steady_clock::time_point frameAt_, insideAt_;
    std::thread thread_;
};

// START pressed until the main window is painted on the X server's screen, with the real
// start sound (SDL's dummy device at its pace, or a server): how long after Roll returned the
// window's frame shows (its title bar, at the screen's corner) and its inside is painted, for how
// long in between the frame showed an unpainted inside, and how long beyond the sound's length
// the inside was painted (beyond_length_ms).
void BM_StartToMainOnScreen(benchmark::State& state) {
    if (QGuiApplication::platformName() != "xcb") {
        state.SkipWithError("needs an X display: QT_QPA_PLATFORM=xcb, under tests/support/on_x_display");
        return;
    }
    const auto appDir = std::filesystem::path(ZENTROVA_BUILD_DIR);
    const double lengthMs = bench::SoundSeconds(bench::ShippedSound("start.wav")) * 1e3;
    double beforeSoundMs = 0, frameMs = 0, paintedMs = 0, unpaintedMs = 0, worstPaintedMs = 0, beyondLengthMs = 0;
    int rounds = 0;
    for (auto _ : state) {
        QPixmapCache::clear();  // each round of the benchmark a new start of the game
        std::chrono::steady_clock::time_point soundStart, soundEnd;
        const auto timedRoll = [&soundStart, &soundEnd](const std::filesystem::path& wave) {
            soundStart = std::chrono::steady_clock::now();
            Roll(wave);
            soundEnd = std::chrono::steady_clock::now();
        };
        GameLauncher launcher(appDir, TimedSounds(timedRoll), [](const QString&) {});
        QWidget* start = BeginAndRead(launcher);
        if (!start) {
            state.SkipWithError("no start-up window");
            return;
        }
        // The title bar at the screen's corner, and the background left of the word panel.
        PointsWatch watch(QPoint(150, 6), QPoint(12, 300));
        const auto click = std::chrono::steady_clock::now();
        start->findChild<QPushButton*>("Command1")->click();
        if (!watch.waitForInside()) {
            state.SkipWithError("the main window never showed");
            return;
        }
        const auto ms = [](auto duration) { return std::chrono::duration<double, std::milli>(duration).count(); };
        state.SetIterationTime(ms(watch.insideAt() - click) * 1e-3);
        beforeSoundMs += ms(soundStart - click);
        frameMs += ms(watch.frameAt() - soundEnd);
        paintedMs += ms(watch.insideAt() - soundEnd);
        worstPaintedMs = std::max(worstPaintedMs, ms(watch.insideAt() - soundEnd));
        unpaintedMs += ms(watch.insideAt() - watch.frameAt());
        beyondLengthMs += ms(watch.insideAt() - click) - lengthMs;
        ++rounds;
        state.PauseTiming();
        if (Main* main = launcher.mainWindow()) main->close();
        QTest::qWait(200);
        state.ResumeTiming();
    }
    state.counters["before_sound_ms"] = beforeSoundMs / rounds;
    state.counters["beyond_sound_ms"] = (beforeSoundMs + paintedMs) / rounds;
    state.counters["frame_after_sound_ms"] = frameMs / rounds;
    state.counters["painted_after_sound_ms"] = paintedMs / rounds;
    state.counters["worst_painted_after_sound_ms"] = worstPaintedMs;
    state.counters["unpainted_ms"] = unpaintedMs / rounds;
    state.counters["beyond_length_ms"] = beyondLengthMs / rounds;
}
BENCHMARK(BM_StartToMainOnScreen)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Sees the first paint of the word frame after the round has been built.
class RoundPaint : public QObject {
public:
    explicit RoundPaint(QWidget* frame) : frame_(frame) {}
    bool eventFilter(QObject* object, QEvent* event) override {
        if (built && event->type() == QEvent::Paint && !painted.isValid()) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && (widget == frame_ || frame_->isAncestorOf(widget))) painted.start();
        }
        return false;
    }
    bool built = false;
    QElapsedTimer painted;

private:
    QWidget* frame_;
};

// New Game pressed until the new round's slots are painted: the status line,
// new.wav (SDL's dummy device at the sound's pace, or a server), Timer2's second and the
// deferred start. A round is played before, so old slots are removed too.
void BM_NewGameToSlotsShown(benchmark::State& state) {
    const auto appDir = std::filesystem::path(ZENTROVA_BUILD_DIR);
    Main window(appDir, Roll);
    if (window.Load()) {
        state.SkipWithError("the word files cannot be loaded");
        return;
    }
    window.show();
    QCoreApplication::processEvents();
    auto* newGame = window.findChild<QAbstractButton*>("Command1");
    auto* timer2 = window.findChild<QTimer*>("Timer2");
    QWidget* frame = window.findChild<QWidget*>("Frame2");
    // The spread matters as much as the middle: a coarse timer lets the round come early or late.
    double earliest = 1e9, latest = 0;
    for (auto _ : state) {
        RoundPaint paint(frame);
        // Connected after the window's own handler, so it runs once the round is built.
        const auto connection = QObject::connect(timer2, &QTimer::timeout, [&paint] { paint.built = true; });
        qApp->installEventFilter(&paint);
        QElapsedTimer clock;
        clock.start();
        newGame->click();
        while (!paint.painted.isValid()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = static_cast<double>(clock.nsecsElapsed() - paint.painted.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(seconds);
        earliest = std::min(earliest, seconds * 1e3);
        latest = std::max(latest, seconds * 1e3);
        qApp->removeEventFilter(&paint);
        QObject::disconnect(connection);
    }
    state.counters["earliest_ms"] = earliest;
    state.counters["latest_ms"] = latest;
}
BENCHMARK(BM_NewGameToSlotsShown)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Watches a part of a window from an X connection of its own, as another program would see
// it, on a thread of its own: the first moment its pixels differ from when watching began.
class ScreenWatch {
public:
    ScreenWatch(const QWidget& window, const QWidget& part)
        : window_(static_cast<xcb_window_t>(window.winId())),
          area_(QRect(part.mapTo(&window, QPoint(0, 0)), part.size())),
          connection_(xcb_connect(nullptr, nullptr)),
          before_(pixels()),
          thread_([this] { watch(); }) {}
    ~ScreenWatch() {
        stop_ = true;
        thread_.join();
        xcb_disconnect(connection_);
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // When the part changed; waits up to a second for it.
    std::optional<std::chrono::steady_clock::time_point> changed() {
        for (const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1);
             !seen_ && std::chrono::steady_clock::now() < limit;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        if (!seen_) return std::nullopt;
        return at_;
    }

private:
    std::string pixels() const {
        const auto cookie = xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, int16_t(area_.x()),
                                          int16_t(area_.y()), uint16_t(area_.width()), uint16_t(area_.height()), ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
        if (!reply) return {};
        std::string bytes(reinterpret_cast<const char*>(xcb_get_image_data(reply)),
                          static_cast<std::size_t>(xcb_get_image_data_length(reply)));
        std::free(reply);
        return bytes;
    }
    void watch() {
        while (!stop_ && !seen_) {
            if (pixels() != before_) {
                at_ = std::chrono::steady_clock::now();
                seen_ = true;
            }
        }
    }

    xcb_window_t window_;
    QRect area_;
    xcb_connection_t* connection_;
    std::string before_;
    std::atomic<bool> stop_ = false, seen_ = false;
    std::chrono::steady_clock::time_point at_;
    std::thread thread_;
};

// The main window over the shipped files with its first round, on an X display, with the
// real sounds (SDL's dummy device at the sounds' pace, or a server).
std::unique_ptr<Main> RealWindow(benchmark::State& state) {
    if (QGuiApplication::platformName() != "xcb") {
        state.SkipWithError("needs an X display: QT_QPA_PLATFORM=xcb, under xvfb-run -a");
        return nullptr;
    }
    const std::string seeds = bench::ReadFile(bench::ShippedDataFolder() / "words2");
    const auto seedCount = static_cast<std::int32_t>(std::count(seeds.begin(), seeds.end(), '\n'));
    auto window = std::make_unique<Main>(bench::ShippedDataFolder(), GameSounds{Roll, PlayWithoutWaiting},
                                         std::make_unique<bench::SeedWalk>(seedCount));
    if (window->Load()) {
        state.SkipWithError("the word files cannot be loaded");
        return nullptr;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window was never shown");
        return nullptr;
    }
    DeferredStart(*window);
    QTest::qWait(100);
    return window;
}

void Settle() { QTest::qWait(50); }

// From the click on a letter until the letter shows in the entry box, seen on the screen, and
// how long past its sound the click held the window (held_beyond_sound_ms).
void BM_LetterOnScreen(benchmark::State& state) {
    const auto window = RealWindow(state);
    if (!window) return;
    auto* letter = window->findChild<QPushButton*>("Command2(0)");
    auto* enter = window->findChild<QPushButton*>("Command3");
    const auto* entry = window->findChild<QWidget*>("Text1");
    const double soundMs = bench::SoundSeconds(bench::ShippedSound("alphabets.wav")) * 1e3;
    for (auto _ : state) {
        ScreenWatch watch(*window, *entry);
        const auto click = std::chrono::steady_clock::now();
        QTest::mouseClick(letter, Qt::LeftButton);
        const std::chrono::duration<double, std::milli> held = std::chrono::steady_clock::now() - click;
        state.counters["held_beyond_sound_ms"] = held.count() - soundMs;
        const auto seen = watch.changed();
        if (!seen) {
            state.SkipWithError("the letter never showed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*seen - click).count());
        QTest::mouseClick(enter, Qt::LeftButton);  // empties the entry box again
        Settle();
    }
}
BENCHMARK(BM_LetterOnScreen)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// From the click on New Game until "Loading Words . . ." shows, seen on the screen.
void BM_StatusLineOnScreen(benchmark::State& state) {
    const auto window = RealWindow(state);
    if (!window) return;
    auto* newGame = window->findChild<QWidget*>("Command1");
    const auto* status = window->findChild<QWidget*>("Label11");
    for (auto _ : state) {
        ScreenWatch watch(*window, *status);
        const auto click = std::chrono::steady_clock::now();
        QTest::mouseClick(newGame, Qt::LeftButton);
        const auto seen = watch.changed();
        if (!seen) {
            state.SkipWithError("the status line never showed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*seen - click).count());
        DeferredStart(*window);  // the round, which empties the status line again
        window->findChild<QTimer*>("Timer2")->stop();
        Settle();
    }
}
BENCHMARK(BM_StatusLineOnScreen)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova

// ZENTROVA_SOUND_SERVER=PulseAudio or PipeWire plays the sounds through a server of that kind
// that the benchmark starts, as a desktop runs it; otherwise through SDL's dummy device.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<zentrova::testing::SoundServer> server;
    const QByteArray serverName = qgetenv("ZENTROVA_SOUND_SERVER");
    for (const auto kind : {zentrova::testing::ServerKind::kPulseAudio, zentrova::testing::ServerKind::kPipeWire}) {
        if (serverName.toStdString() != zentrova::testing::ServerName(kind)) continue;
        server = std::make_unique<zentrova::testing::SoundServer>(kind, zentrova::testing::NullSink::kPlain);
        if (!server->failure().empty()) {
            std::fprintf(stderr, "%s\n", server->failure().c_str());
            return 1;
        }
        server->useInThisProcess();
        qputenv("SDL_AUDIODRIVER", "pulseaudio");
    }
    if (!serverName.isEmpty() && !server) {
        std::fprintf(stderr, "ZENTROVA_SOUND_SERVER is PulseAudio or PipeWire, not %s\n", serverName.constData());
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
