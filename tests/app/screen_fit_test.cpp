// The scale chosen so that the main window fits the screen's free area.
#include <gtest/gtest.h>

#include <optional>

#include "app/screen_fit.h"

namespace zentrova {
namespace {

struct FitRow {
    const char* name;
    DesktopRoom room;
    std::optional<double> factor;  // QT_SCALE_FACTOR to set; nothing: left as it is
};

void PrintTo(const FitRow& row, std::ostream* out) { *out << row.name; }

class FittingScale : public ::testing::TestWithParam<FitRow> {};

TEST_P(FittingScale, IsTheLargestQuarterStepThatFits) {
    EXPECT_EQ(FittingScaleFactor(GetParam().room), GetParam().factor);
}

// The window takes 789 x 597 at scale 1.
INSTANTIATE_TEST_SUITE_P(
    Desktops, FittingScale,
    ::testing::Values(
        FitRow{"FullHdAtOne", {.workArea = {1920, 1048}, .screenScale = 1, .requested = 1}, std::nullopt},
        FitRow{"FullHdAtOneAndAHalf", {.workArea = {1920, 1048}, .screenScale = 1.5, .requested = 1}, std::nullopt},
        // Twice the scale with a top panel: 1194 rows wanted, 1016 there; 1.75 takes 1045, 1.5 896.
        FitRow{"FullHdAtTwiceByTheDesktop", {.workArea = {1920, 1016}, .screenScale = 2, .requested = 1}, 0.75},
        FitRow{"FullHdAtTwiceByQtScaleFactor", {.workArea = {1920, 1016}, .screenScale = 1, .requested = 2}, 1.5},
        FitRow{"FullHdAtTwiceBoth", {.workArea = {1920, 1016}, .screenScale = 1.25, .requested = 1.6}, 1.2},
        FitRow{"FullHdAtOneAndThreeQuarters",
               {.workArea = {1920, 1048}, .screenScale = 1.75, .requested = 1},
               std::nullopt},
        FitRow{"FullHdWithATallPanelAtOneAndThreeQuarters",
               {.workArea = {1920, 1016}, .screenScale = 1.75, .requested = 1},
               1.5 / 1.75},
        // Not a quarter step: the next step down that fits.
        FitRow{"FullHdAtOnePointNine", {.workArea = {1920, 1016}, .screenScale = 1.9, .requested = 1}, 1.5 / 1.9},
        FitRow{"FourKAtTwo", {.workArea = {3840, 2100}, .screenScale = 2, .requested = 1}, std::nullopt},
        // Narrow and tall: the width decides.
        FitRow{"PortraitAtTwo", {.workArea = {1080, 1880}, .screenScale = 2, .requested = 1}, 1.25 / 2},
        // Nothing fits: scale 1, the least the layout is drawn at.
        FitRow{"TinyScreenAtTwo", {.workArea = {800, 560}, .screenScale = 2, .requested = 1}, 0.5},
        FitRow{"TinyScreenAtOne", {.workArea = {800, 560}, .screenScale = 1, .requested = 1}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
