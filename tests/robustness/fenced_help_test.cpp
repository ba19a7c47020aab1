// Help folders whose pictures and pages would hold, end or fill the game, opened through the
// game's help gateway: the viewer is a program of its own, so the game's main thread keeps
// ticking, its memory stays where it was, and a viewer that ends is the viewer alone.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <fcntl.h>
#include <linux/landlock.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "windows/help/help_gateway.h"

namespace zentrova::testing {
namespace {

// Starting Qt in the viewer takes a fraction of a second; the longest row ends the viewer by
// its 15 s page limit. On a busy 2-core machine, many times that.
constexpr int kOutcomeWaitMs = 120'000;
// The game's main thread does nothing for the viewer but start it and read its few lines: with
// eight busy threads on two cores, its longest gap was 24 ms.
constexpr qint64 kLongestGapMs = 200;
constexpr std::int64_t kMostGrowth = std::int64_t{256} * 1024 * 1024;

const char* const kSvgOpen =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" "
    "height=\"40\">";

std::string SvgNaming(const std::filesystem::path& file) {
    return std::string(kSvgOpen) + "<image width=\"40\" height=\"40\" xlink:href=\"" + file.string() + "\"/></svg>";
}

class HelpFolder {
public:
    std::filesystem::path help() const { return root_.path() / "game" / "help"; }
    std::filesystem::path outside() const { return root_.path() / "outside"; }
    std::filesystem::path page() const { return help() / "Zentrova.html"; }

    HelpFolder() {
        std::filesystem::create_directories(help());
        std::filesystem::create_directories(outside());
    }
    void write(const std::filesystem::path& file, const std::string& bytes) const {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

private:
    TempFolder root_;
};

// `unpacked` bytes of one SVG with a comment of blanks, gzip-packed: about a thousandth as large.
std::string PackedSvg(std::uint64_t unpacked) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string packed;
    char out[1 << 16];
    const auto feed = [&](const std::string& bytes, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream.avail_in = static_cast<uInt>(bytes.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, flush);
            packed.append(out, sizeof out - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    feed("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><!--", Z_NO_FLUSH);
    const std::string blanks(std::size_t{1} << 20, ' ');
    for (std::uint64_t done = 0; done < unpacked; done += blanks.size()) feed(blanks, Z_NO_FLUSH);
    feed("--></svg>", Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

struct Outcome {
    int answers = 0;     // the viewer said it has shown the page or why it cannot
    bool ended = false;  // the viewer ended, by its limits or a fault
    qint64 afterMs = 0;
    qint64 longestGapMs = 0;  // between two ticks of the game's 10 ms timer
    std::int64_t growth = 0;  // of the game's resident memory at its largest
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << (outcome.answers > 0 ? "answered"
                   : outcome.ended     ? "ended"
                                       : "neither")
               << " after " << outcome.afterMs << " ms; the game's longest gap " << outcome.longestGapMs
               << " ms, growth " << outcome.growth / 1024 << " KiB";
}

// Asks the game's gateway for the contents and ticks as the game's timers do until the viewer
// answers or ends; a viewer that answers is asked again, as by a second F1, and must answer again.
Outcome OpenHelp(const HelpFolder& folder) {
    HelpGateway gateway(nullptr);
    gateway.setHelpFile(folder.page());
    gateway.setHelpCommand(HelpCommand::Contents);
    Outcome outcome;
    const std::int64_t before = ResidentBytes();
    QEventLoop loop;
    QElapsedTimer since;
    QElapsedTimer lastTick;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        outcome.longestGapMs = std::max(outcome.longestGapMs, lastTick.restart());
        outcome.growth = std::max(outcome.growth, ResidentBytes() - before);
    });
    QObject::connect(&gateway, &HelpGateway::viewerAnswered, [&] {
        if (++outcome.answers == 1) {
            outcome.afterMs = since.elapsed();
            gateway.ShowHelp();
        } else {
            loop.quit();
        }
    });
    QObject::connect(&gateway, &HelpGateway::viewerEnded, [&] {
        outcome.ended = true;
        if (outcome.answers == 0) outcome.afterMs = since.elapsed();
        loop.quit();
    });
    QTimer::singleShot(kOutcomeWaitMs, &loop, &QEventLoop::quit);
    since.start();
    lastTick.start();
    ticks.start();
    gateway.ShowHelp();
    loop.exec();
    outcome.longestGapMs = std::max(outcome.longestGapMs, lastTick.elapsed());
    // The viewer's end with the gateway is not the row's.
    QObject::disconnect(&gateway, nullptr, nullptr, nullptr);
    return outcome;
}

// What becomes of the viewer: it shows the page (and again when asked again), or it ends, by its
// limits or a fault; or either, where its 15 s for a page is reached only on a busy machine. An
// SVG picture is read only where the kernel fences the viewer; elsewhere it is left out.
enum class Viewer { Shows, Ends, Either, EndsWhereFenced };

bool KernelHasLandlock() {
    return syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
}

struct HostileFolder {
    std::string name;
    std::function<void(const HelpFolder&)> prepare;
    Viewer viewer;
};

void PrintTo(const HostileFolder& row, std::ostream* out) { *out << row.name; }

void PictureOfPaths(const HelpFolder& f) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\">";
    for (int i = 0; i < 60000; ++i) {
        svg += "<path d=\"M" + std::to_string(i % 500) + " " + std::to_string(i % 300) +
               "l400 300l-300 200z\" fill=\"red\" fill-opacity=\".3\"/>";
    }
    f.write(f.help() / "paths.svg", svg + "</svg>");
    f.write(f.page(), "<p>Paths</p><img src=\"paths.svg\">");
}

void LargePictures(const HelpFolder& f) {
    // 5000 x 5000 of one colour: 100 MB unpacked from a file of a few dozen KB.
    QImage picture(5000, 5000, QImage::Format_RGB32);
    picture.fill(QColor(0xC0, 0x20, 0x20));
    ASSERT_TRUE(picture.save(QString::fromStdString((f.help() / "p0.png").string()), "PNG"));
    std::string page = "<p>Pictures</p>";
    for (int i = 1; i < 30; ++i) {
        std::filesystem::copy_file(f.help() / "p0.png", f.help() / ("p" + std::to_string(i) + ".png"));
    }
    for (int i = 0; i < 30; ++i) page += "<img src=\"p" + std::to_string(i) + ".png\">";
    for (int i = 0; i < 60; ++i) page += "<img src=\"p0.png?" + std::to_string(i) + "\">";
    f.write(f.page(), page);
}

std::string Cjk() {
    const std::string words = "\u6f22\u5b57\u306e\u307b\u3093\u3092\u8aad\u3080 ";
    std::string page = "<p>";
    while (page.size() + words.size() < 256 * 1024 - 64) page += words;
    return page + "</p>";
}

class HostileHelpFolders : public ::testing::TestWithParam<HostileFolder> {};

TEST_P(HostileHelpFolders, NeitherHoldNorEndNorFillTheGame) {
    const HostileFolder& row = GetParam();
    HelpFolder folder;
    row.prepare(folder);
    const Outcome outcome = OpenHelp(folder);
    std::printf("%s: %s\n", row.name.c_str(),
                (std::ostringstream() << outcome).str().c_str());  // the figures, for the record
    const bool ends = row.viewer == Viewer::Ends || (row.viewer == Viewer::Either && outcome.ended) ||
                      (row.viewer == Viewer::EndsWhereFenced && KernelHasLandlock());
    EXPECT_EQ(outcome.ended, ends) << outcome;
    if (!ends) {
        EXPECT_EQ(outcome.answers, 2) << outcome;
    }
    EXPECT_LT(outcome.longestGapMs, kLongestGapMs) << outcome;
    EXPECT_LT(outcome.growth, kMostGrowth) << outcome;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HostileHelpFolders,
    ::testing::Values(
        // The kernel refuses the viewer the pipe: it is never opened, so never waited on.
        HostileFolder{"SvgNamingAPipeOutside",
                      [](const HelpFolder& f) {
                          ASSERT_EQ(mkfifo((f.outside() / "pipe").c_str(), 0600), 0);
                          f.write(f.help() / "pipe.svg", SvgNaming(f.outside() / "pipe"));
                          f.write(f.page(), "<p>Pipe</p><img src=\"pipe.svg\">");
                      },
                      Viewer::Shows},
        // Inside the help folder the viewer may open it, and waits: its page limit ends it.
        HostileFolder{"SvgNamingAPipeInTheHelpFolder",
                      [](const HelpFolder& f) {
                          ASSERT_EQ(mkfifo((f.help() / "pipe").c_str(), 0600), 0);
                          f.write(f.help() / "pipe.svg", SvgNaming(f.help() / "pipe"));
                          f.write(f.page(), "<p>Pipe</p><img src=\"pipe.svg\">");
                      },
                      Viewer::EndsWhereFenced},
        HostileFolder{"SvgNamingItself",
                      [](const HelpFolder& f) {
                          f.write(f.help() / "self.svg", SvgNaming(f.help() / "self.svg"));
                          f.write(f.page(), "<p>Self</p><img src=\"self.svg\">");
                      },
                      Viewer::EndsWhereFenced},
        HostileFolder{"SvgsNamingEachOther",
                      [](const HelpFolder& f) {
                          f.write(f.help() / "a.svg", SvgNaming(f.help() / "b.svg"));
                          f.write(f.help() / "b.svg", SvgNaming(f.help() / "a.svg"));
                          f.write(f.page(), "<p>Two</p><img src=\"a.svg\">");
                      },
                      Viewer::EndsWhereFenced},
        // 1 MB that unpacks to 1 GiB, as .svgz and under a name of another format.
        HostileFolder{"PackedSvg",
                      [](const HelpFolder& f) {
                          const std::string packed = PackedSvg(std::uint64_t{1} << 30);
                          f.write(f.help() / "bomb.svgz", packed);
                          f.write(f.help() / "bomb.png", packed);
                          f.write(f.page(), "<p>Packed</p><img src=\"bomb.svgz\"><img src=\"bomb.png\">");
                      },
                      Viewer::EndsWhereFenced},
        // Past the viewer's memory limit its pictures cannot be made: it shows the page without them.
        HostileFolder{"ManyLargePictures", LargePictures, Viewer::Either},
        // Drawn in 35 s where the game drew it itself; the page limit ends the viewer at 15 s.
        HostileFolder{"SvgOfManyPaths", PictureOfPaths, Viewer::EndsWhereFenced},
        HostileFolder{"NobrAroundAPageOfWords",
                      [](const HelpFolder& f) {
                          std::string words;
                          while (words.size() < 260'000) words += "words of a page ";
                          f.write(f.page(), "<nobr>" + words + "</nobr>");
                      },
                      Viewer::Either},
        // Pages the viewer once refused before it was a program of its own, and now shows: its
        // page check bounds only what would keep it past its time for a page.
        HostileFolder{"ElementsAndLinesPastTheirOldLimit",
                      [](const HelpFolder& f) {
                          std::string page = "<pre>";
                          while (page.size() < 128 * 1024) page += "x\n";
                          page += "</pre>";
                          while (page.size() < 256 * 1024 - 64) page += "x<br>";
                          f.write(f.page(), page);
                      },
                      Viewer::Shows},
        HostileFolder{"TablesInTablesEightDeep",
                      [](const HelpFolder& f) {
                          std::string page;
                          for (int level = 0; level < 8; ++level) page += "<table><tr><td>";
                          page += "x";
                          for (int level = 0; level < 8; ++level) page += "</td></tr></table>";
                          f.write(f.page(), page);
                      },
                      Viewer::Shows},
        // Shown in 4 s where the machine is idle.
        HostileFolder{"AWordAsLongAsThePage",
                      [](const HelpFolder& f) { f.write(f.page(), std::string(256 * 1024 - 64, 'x')); },
                      Viewer::Either},
        HostileFolder{"PageOfNulBytes",
                      [](const HelpFolder& f) {
                          std::string page;
                          while (page.size() < 256 * 1024 - 32) page += std::string("\0 ", 2);
                          f.write(f.page(), page);
                      },
                      Viewer::Shows},
        HostileFolder{"PageOfChineseAndJapanese", [](const HelpFolder& f) { f.write(f.page(), Cjk()); },
                      Viewer::Shows}),
    [](const auto& info) { return info.param.name; });

// Whether the process runs: not gone, nor ended and waiting for a parent to take its status.
bool Runs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
}

// However the game ends, its viewer ends with it: a game killed leaves no viewer behind.
TEST(HelpViewerProcess, EndsWhenTheGameIsKilled) {
    HelpFolder folder;
    folder.write(folder.page(), "<h2>How to Use</h2>");
    const std::string page = folder.page().string();
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        dup2(out[1], STDOUT_FILENO);
        execl(ZENTROVA_HELP_GATEWAY_PROBE, ZENTROVA_HELP_GATEWAY_PROBE, ZENTROVA_HELP_VIEWER, page.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string said;
    pollfd readable{out[0], POLLIN, 0};
    char byte = 0;
    while (said.find('\n') == std::string::npos && poll(&readable, 1, kOutcomeWaitMs) == 1 &&
           read(out[0], &byte, 1) == 1) {
        said += byte;
    }
    close(out[0]);
    long long viewer = 0;
    const bool told = std::sscanf(said.c_str(), "viewer %lld", &viewer) == 1 && viewer > 0;
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    ASSERT_TRUE(told) << "the game said: " << said;
    QElapsedTimer since;
    since.start();
    while (Runs(static_cast<pid_t>(viewer)) && since.elapsed() < kOutcomeWaitMs) usleep(10'000);
    EXPECT_FALSE(Runs(static_cast<pid_t>(viewer))) << "the viewer " << viewer << " outlived the game";
}

}  // namespace
}  // namespace zentrova::testing
