// Long play: 1,000 rounds through the real Main window, with the slot widgets
// and the process's memory kept in bounds: a column keeps no more labels than
// its largest round has needed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/window_fixture.h"
#include "windows/main_window.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::Latin1;
using testing::Tick;

constexpr int kRounds = 1000;
constexpr int kEarlyRound = 100;
constexpr unsigned kSeed = 20261218;
// The five slot templates and the status line.
constexpr int kFrameFixedWidgets = 6;

// Many different seed words, and the same ones on every run.
class SeededSource final : public UniformSource {
public:
    explicit SeededSource(unsigned seed) : engine_(seed) {}
    void reseed() override {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

private:
    std::mt19937_64 engine_;
};

// The process's resident memory, in kB.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    ADD_FAILURE() << "no VmRSS in /proc/self/status";
    return 0;
}

int Slots(const Game& game) {
    int slotCount = 0;
    for (const WordColumn column : kWordColumns) slotCount += game.FoundCount(column);
    return slotCount;
}

TEST(Soak, AThousandRoundsKeepTheSlotWidgetsAndMemoryBounded) {
    Main window(
        ZENTROVA_DATA_DIR, [](const std::filesystem::path&) {}, std::make_unique<SeededSource>(kSeed));
    ASSERT_FALSE(window.Load().has_value());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* frame = Child(window, "Frame2");
    auto* newGame = Child<QAbstractButton>(window, "Command1");
    auto* enter = Child<QAbstractButton>(window, "Command3");
    auto* entry = Child<QLineEdit>(window, "Text1");
    const auto frameWidgets = [frame] {
        return static_cast<int>(frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    };
    const auto shownSlots = [frame] {
        const QList<QWidget*> children = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const QWidget* child) {
            return !child->isHidden() && child->objectName() != "Label11";
        }));
    };
    std::array<int, kColumnCount> largestColumns{};
    ASSERT_EQ(frameWidgets(), kFrameFixedWidgets);

    int most = 0;
    long early = 0;
    for (int round = 1; round <= kRounds; ++round) {
        QTest::mouseClick(newGame, Qt::LeftButton);
        Tick(window, "Timer2");
        // A few entries: three letters pressed, then a word of the round typed.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(Child<QAbstractButton>(window, QString("Command2(%1)").arg(i)), Qt::LeftButton);
        QTest::mouseClick(enter, Qt::LeftButton);
        for (const WordColumn column : kWordColumns) {
            if (window.game()->FoundCount(column) == 0) continue;
            const std::string& word = window.game()->FoundWords(column).front();
            QTest::keyClicks(entry, Latin1(word));
            QTest::mouseClick(enter, Qt::LeftButton);
            break;
        }
        // A few ticks; every tenth round runs out of time and shows its words.
        const int ticks = round % 10 == 0 ? kRoundSeconds : 3;
        for (int tick = 0; tick < ticks; ++tick) Tick(window, "Timer1");
        // Paints the window and deletes what is due, without firing the timers.
        QCoreApplication::sendPostedEvents();

        int kept = kFrameFixedWidgets;
        for (const WordColumn column : kWordColumns) {
            largestColumns[column.index()] =
                std::max(largestColumns[column.index()], window.game()->FoundCount(column));
            kept += largestColumns[column.index()];
        }
        const int widgets = frameWidgets();
        ASSERT_EQ(widgets, kept) << "round " << round << ", seed " << kSeed;
        ASSERT_EQ(shownSlots(), Slots(*window.game())) << "round " << round << ", seed " << kSeed;
        most = std::max(most, widgets);
        if (round == kEarlyRound) early = ResidentKilobytes();
    }
    const long late = ResidentKilobytes();

    std::ostringstream figures;
    figures << "most widgets in Frame2: " << most << "; resident memory after round " << kEarlyRound << ": " << early
            << " kB, after round " << kRounds << ": " << late << " kB";
    std::cout << figures.str() << std::endl;
    ::testing::Test::RecordProperty("figures", figures.str());
    EXPECT_LE(late, early + early / 10) << figures.str();
}

}  // namespace
}  // namespace zentrova
