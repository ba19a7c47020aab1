// A launch of the game beside a launch of a bare Qt window of the same size and place: the
// time until the start-up window is painted, seen from an X connection of the benchmark's
// own, and the processor time, context switches, threads and memory the launch took, until
// that paint (paint_*) and with the work it leaves for the next moments (the main window's
// background, drawn ahead while the start-up window is up).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "windows/widgets/twips.h"

extern char** environ;

namespace zentrova {
namespace {

using Clock = std::chrono::steady_clock;

// Both windows show this background at the corner below the start-up window's pictures.
constexpr std::uint32_t kBackground = 0x6D88BA;
// What a launch costs after its first paint still counts: the work it queued for later.
constexpr auto kSettle = std::chrono::milliseconds(300);
// Without a screen to watch (offscreen), a launch is taken as over after this long.
constexpr auto kOffscreenLaunch = std::chrono::milliseconds(1000);
constexpr int kLaunches = 15;

struct Launch {
    double paintedMs = 0;  // 0 where no screen was watched
    double cpuMs = 0;      // the whole launch, its first paint and the settling after it
    double contextSwitches = 0;
    double paintCpuMs = 0;     // until the first paint
    double paintSwitches = 0;  // of the threads still there at the paint
    double threads = 0;        // the process's threads once painted
    double rssMb = 0;          // its resident memory once painted
};

// One pixel of the screen, seen from a connection of its own.
class ScreenPixel {
public:
    ScreenPixel() : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        // The start-up window stands in the middle of the screen: a point inside its
        // bottom-left corner, left of the button panel.
        const QSize size = TwipsSize(8715, 5940);
        x_ = static_cast<std::int16_t>(screen->width_in_pixels / 2 - size.width() / 2 + 5);
        y_ = static_cast<std::int16_t>(screen->height_in_pixels / 2 + size.height() / 2 - 16);
    }
    ~ScreenPixel() { xcb_disconnect(connection_); }
    ScreenPixel(const ScreenPixel&) = delete;
    ScreenPixel& operator=(const ScreenPixel&) = delete;

    std::optional<std::uint32_t> colour() const {
        const auto cookie = xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, x_, y_, 1, 1, ~0u);
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(connection_, cookie, nullptr), &std::free);
        if (!reply || xcb_get_image_data_length(reply.get()) < 4) return std::nullopt;
        std::uint32_t pixel = 0;
        std::copy_n(xcb_get_image_data(reply.get()), 4, reinterpret_cast<std::uint8_t*>(&pixel));
        return pixel & 0xFFFFFF;
    }

    // Waits until the pixel is (or is no longer) the background, up to `limit`.
    bool waitFor(bool background, std::chrono::milliseconds limit) const {
        for (const auto end = Clock::now() + limit; Clock::now() < end;) {
            if ((colour() == kBackground) == background) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    std::int16_t x_ = 0, y_ = 0;
};

double StatusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::strtod(line.c_str() + field.size() + 1, nullptr);
    }
    return 0;
}

// The processor time of a running process so far, its ended threads' included, and the
// context switches of the threads it still has (the kernel keeps no running total of those).
std::pair<double, double> ProcessTotals(pid_t pid) {
    double cpuMs = 0, switches = 0;
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) == 0 && clock_gettime(clock, &used) == 0) {
        cpuMs = static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) * 1e-6;
    }
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                switches += std::strtod(line.c_str() + line.find(':') + 1, nullptr);
            }
        }
    }
    return {cpuMs, switches};
}

std::optional<Launch> LaunchOnce(const char* program, const ScreenPixel* screen) {
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const auto spawned = Clock::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return std::nullopt;
    Launch launch;
    bool painted = true;
    if (screen) {
        painted = screen->waitFor(true, std::chrono::seconds(10));
        launch.paintedMs = std::chrono::duration<double, std::milli>(Clock::now() - spawned).count();
    } else {
        std::this_thread::sleep_for(kOffscreenLaunch);
    }
    std::tie(launch.paintCpuMs, launch.paintSwitches) = ProcessTotals(pid);
    launch.threads = StatusField(pid, "Threads");
    launch.rssMb = StatusField(pid, "VmRSS") / 1024;
    std::this_thread::sleep_for(kSettle);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!painted) return std::nullopt;
    const auto ms = [](const timeval& time) { return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec * 1e-3; };
    launch.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    launch.contextSwitches = static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw);
    // The window has gone before the next launch is watched.
    if (screen) screen->waitFor(false, std::chrono::seconds(2));
    return launch;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The game and the bare window launched in turn, so that both meet the same load; each
// figure is the median of its launches. The iteration's time is the game's until painted
// (on X), or its processor time (offscreen).
void BM_LaunchBesideBareWindow(benchmark::State& state) {
    const bool onX = QGuiApplication::platformName() == "xcb";
    const auto screen = onX ? std::make_unique<ScreenPixel>() : nullptr;
    std::vector<Launch> game, bare;
    for (auto _ : state) {
        for (int i = 0; i < kLaunches; ++i) {
            const auto gameLaunch = LaunchOnce(ZENTROVA_GAME, screen.get());
            const auto bareLaunch = LaunchOnce(ZENTROVA_BARE_WINDOW, screen.get());
            if (!gameLaunch || !bareLaunch) {
                state.SkipWithError("a window was never painted");
                return;
            }
            game.push_back(*gameLaunch);
            bare.push_back(*bareLaunch);
        }
        const auto median = [](const std::vector<Launch>& launches, double Launch::*field) {
            std::vector<double> values;
            for (const Launch& launch : launches) values.push_back(launch.*field);
            return Median(values);
        };
        for (const auto& [name, field] : {std::pair{"painted_ms", &Launch::paintedMs},
                                          {"cpu_ms", &Launch::cpuMs},
                                          {"switches", &Launch::contextSwitches},
                                          {"paint_cpu_ms", &Launch::paintCpuMs},
                                          {"paint_switches", &Launch::paintSwitches},
                                          {"threads", &Launch::threads},
                                          {"rss_mb", &Launch::rssMb}}) {
            const double ours = median(game, field), floor = median(bare, field);
            state.counters[std::string("game_") + name] = ours;
            state.counters[std::string("bare_") + name] = floor;
            if (floor > 0) state.counters[std::string("ratio_") + name] = ours / floor;
        }
        state.SetIterationTime((onX ? median(game, &Launch::paintedMs) : median(game, &Launch::cpuMs)) * 1e-3);
    }
}
BENCHMARK(BM_LaunchBesideBareWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentrova
