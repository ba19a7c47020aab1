// The clock-seeded source the game plays with.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/uniform_source.h"

namespace zentrova {
namespace {

// A value of 1 or more would pick a seed line past the last, which the pick then clamps to the
// last line: a source that strays there gives the same round again and again.
TEST(ClockSeededSource, GivesValuesOverAllOfZeroToOneAndNeverOne) {
    ClockSeededSource source;
    double lowest = 1, highest = 0;
    for (int round = 0; round < 100; ++round) {
        source.reseed();
        for (int draw = 0; draw < 1000; ++draw) {
            const double value = source.next();
            ASSERT_GE(value, 0.0);
            ASSERT_LT(value, 1.0);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
}

}  // namespace
}  // namespace zentrova
