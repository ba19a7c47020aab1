// The help viewer showing a page: the shipped help, and the pages that ask the most of the
// text layout among those it accepts, each as large as a help file may be.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>

#include <filesystem>
#include <string>

#include "bench/bench_data.h"
#include "tests/support/temp_folder.h"
#include "windows/help/help_gateway.h"
#include "windows/help/help_viewer.h"

namespace zentrova {
namespace {

constexpr std::size_t kHelpFileRoom = 256 * 1024 - 64;

// `part` as often as it goes into `room` bytes.
std::string Repeated(const std::string& part, std::size_t room = kHelpFileRoom) {
    std::string page;
    while (page.size() + part.size() <= room) page += part;
    return page;
}

std::string Times(const std::string& part, std::size_t count) { return Repeated(part, part.size() * count); }

std::string Nested(const std::string& open, const std::string& close, int depth, const std::string& inside) {
    std::string part;
    for (int i = 0; i < depth; ++i) part += open;
    part += inside;
    for (int i = 0; i < depth; ++i) part += close;
    return part;
}

std::string Table(int rows) { return "<table>" + Times("<tr><td>x</td></tr>", rows) + "</table>"; }

// Each page but the last one is as large as the viewer accepts in at least one of
// the measures it bounds (table cells of weight 4000, 500 pictures, lists of weight
// 1000000, lines of text 128 pixels high, pictures 4096 pixels a side), or as large
// as it once bounded (16384 elements, tables in tables 3 deep, words of 1024 bytes).
std::string Page(const std::string& kind) {
    if (kind == "shipped") return bench::ReadFile(std::filesystem::path(ZENTROVA_DATA_DIR) / "help" / "Zentrova.html");
    if (kind == "text") return Repeated("words of a page ");
    if (kind == "divisions64") return Times(Nested("<div>", "</div>", 64, "x"), 256);
    if (kind == "bold64") return Times(Nested("<b>", "</b>", 64, "x"), 256);
    if (kind == "lists32") return Times(Nested("<ul><li>", "</li></ul>", 32, "x"), 256);
    if (kind == "tables3") return Times(Nested("<table><tr><td>", "</td></tr></table>", 3, "x"), 4000 / 7);
    if (kind == "cells4000") return Table(4000);
    if (kind == "cells998in3") return Nested("<table><tr><td>", "</td></tr></table>", 2, Table(998));
    if (kind == "breaks") return Times("x<br>", 16383);
    if (kind == "preformatted") return "<pre>" + Times("x\n", 16383) + "</pre>";
    if (kind == "pictures") return "<p>" + Times("<img src=\"pic.png\">", 500) + "</p>";
    if (kind == "list1000") return "<ul>" + Times("<li>x", 1000) + "</ul>";
    if (kind == "words1024") return Repeated(std::string(1024, 'x') + " ");
    if (kind == "spannedColumns") return "<table>" + Times("<tr><td colspan=1000>x</td></tr>", 4) + "</table>";
    if (kind == "lines128")
        return "<p style=\"font-size:128px\">" + Repeated("words of a page ", kHelpFileRoom - 64) + "</p>";
    if (kind == "pictures4096") return "<p>" + Times("<img src=\"pic.png\" width=4096 height=4096>", 500) + "</p>";
    if (kind == "refusedDivisions") return Repeated("<div>");
    return {};
}

void BM_ShowHelpPage(benchmark::State& state, const char* kind) {
    testing::TempFolder folder;
    const auto file = folder.write("help/Zentrova.html", Page(kind));
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(QString::fromStdString((folder.path() / "help" / "pic.png").string()), "PNG");
    HelpViewer viewer;
    viewer.showContents(file);
    const bool refused = viewer.browser()->toPlainText().startsWith("Help is not available");
    if (refused != (std::string(kind) == "refusedDivisions")) {
        state.SkipWithError(refused ? "the viewer refuses the page" : "the viewer shows the page");
        return;
    }
    for (auto _ : state) {
        viewer.showContents(file);
        // Painted, as the player sees it.
        benchmark::DoNotOptimize(viewer.grab());
    }
}

#define ZENTROVA_HELP_PAGE(kind) \
    BENCHMARK_CAPTURE(BM_ShowHelpPage, kind, #kind)->Unit(benchmark::kMillisecond)->MinTime(0.5)

ZENTROVA_HELP_PAGE(shipped);
ZENTROVA_HELP_PAGE(text);
ZENTROVA_HELP_PAGE(divisions64);
ZENTROVA_HELP_PAGE(bold64);
ZENTROVA_HELP_PAGE(lists32);
ZENTROVA_HELP_PAGE(tables3);
ZENTROVA_HELP_PAGE(cells4000);
ZENTROVA_HELP_PAGE(cells998in3);
ZENTROVA_HELP_PAGE(breaks);
ZENTROVA_HELP_PAGE(preformatted);
ZENTROVA_HELP_PAGE(pictures);
ZENTROVA_HELP_PAGE(list1000);
ZENTROVA_HELP_PAGE(words1024);
ZENTROVA_HELP_PAGE(spannedColumns);
ZENTROVA_HELP_PAGE(lines128);
ZENTROVA_HELP_PAGE(pictures4096);
ZENTROVA_HELP_PAGE(refusedDivisions);

// The Help menu through the game's gateway until the viewer program says it has shown the shipped
// help: started afresh each time (the first F1), or asked again (every later one). The game's
// main thread only waits here; in the game it goes on.
void BM_HelpViewerProgram(benchmark::State& state, bool afresh) {
    SetHelpViewerProgram(ZENTROVA_HELP_VIEWER);
    HelpGateway gateway(nullptr);
    gateway.setHelpFile(std::filesystem::path(ZENTROVA_DATA_DIR) / "help" / "Zentrova.html");
    gateway.setHelpCommand(HelpCommand::Contents);
    const auto showHelp = [&] {
        QEventLoop loop;
        QObject::connect(&gateway, &HelpGateway::viewerAnswered, &loop, &QEventLoop::quit);
        QObject::connect(&gateway, &HelpGateway::viewerEnded, &loop, &QEventLoop::quit);
        gateway.ShowHelp();
        loop.exec();
        return gateway.viewerProcessId() != 0;
    };
    if (!showHelp()) {
        state.SkipWithError("the viewer program does not start");
        return;
    }
    for (auto _ : state) {
        if (afresh) gateway.closeViewer();
        showHelp();
    }
}

BENCHMARK_CAPTURE(BM_HelpViewerProgram, afresh, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_HelpViewerProgram, again, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

}  // namespace
}  // namespace zentrova
