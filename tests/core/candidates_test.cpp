// The candidate lists and the two button orders.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>

#include "core/candidates.h"
#include "core/game.h"

namespace zentrova {
namespace {

// Checks the candidate words built from six letters and the two orders in which those letters go
// on the buttons. BuildCandidates gives one list per word length from two to six, in the order of
// the positions used, and ButtonOrder chooses an order by comparing the pick with half the seed
// count. One letter per position, in ascending order, lets a word show which positions it came
// from.
const std::array<std::string, kLetterCount> kDistinct{"a", "b", "c", "d", "e", "f"};

TEST(Candidates, EveryArrangementOfDistinctPositionsOnce) {
    const auto lists = BuildCandidates(kDistinct);
    // Each size is 6 x 5 x ... over k + 2 factors: 6 x 5 = 30 pairs, 6 x 5 x 4 = 120 triples, and
    // 720 for both five and six letters.
    const std::array<std::size_t, kColumnCount> sizes{30, 120, 360, 720, 720};
    for (std::size_t k = 0; k < lists.size(); ++k) {
        EXPECT_EQ(lists[k].size(), sizes[k]) << "length " << k + 2;
        EXPECT_EQ(std::set<std::string>(lists[k].begin(), lists[k].end()).size(), sizes[k]) << "length " << k + 2;
        for (const auto& word : lists[k]) EXPECT_EQ(word.size(), k + 2);
    }
}

TEST(Candidates, InTheOrderOfTheirPositionTuples) {
    const auto lists = BuildCandidates(kDistinct);
    const std::vector<std::string> firstPairs(lists[0].begin(), lists[0].begin() + 7);
    EXPECT_EQ(firstPairs, (std::vector<std::string>{"ab", "ac", "ad", "ae", "af", "ba", "bc"}));
    EXPECT_EQ(lists[0].back(), "fe");
    EXPECT_EQ(std::vector<std::string>(lists[1].begin(), lists[1].begin() + 3),
              (std::vector<std::string>{"abc", "abd", "abe"}));
    EXPECT_EQ(lists[4].front(), "abcdef");
    EXPECT_EQ(lists[4][1], "abcdfe");
    EXPECT_EQ(lists[4].back(), "fedcba");
    // Position order equals alphabetical order here because the letters of kDistinct ascend.
    EXPECT_TRUE(std::is_sorted(lists[3].begin(), lists[3].end()));
}

TEST(Candidates, EmptyLettersMakeShorterCandidates) {
    const auto lists = BuildCandidates({"c", "a", "t", "", "", ""});
    EXPECT_EQ(lists[0].size(), 30u);
    EXPECT_EQ(lists[0][2], "c");  // positions (1,4): "c" and an empty letter
    EXPECT_EQ(lists[4].front(), "cat");
    EXPECT_EQ(std::count(lists[0].begin(), lists[0].end(), ""), 6);  // pairs of the three empty positions
}

struct OrderCase {
    std::int32_t pick;
    std::array<int, kLetterCount> order;
};

class ButtonOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ButtonOrders, FirstOrderOnlyAboveHalfTheSeedCount) {
    EXPECT_EQ(ButtonOrder(GetParam().pick, 10), GetParam().order);
}

// Entries are letter positions counted from 1, in button order: "cantor" under 1 4 6 5 2 3 shows c
// t r o a n. With ten seeds, pick 5 still lands here, since 5 is not above 5.
constexpr std::array<int, kLetterCount> kLowerHalf{1, 4, 6, 5, 2, 3};
constexpr std::array<int, kLetterCount> kUpperHalf{3, 1, 6, 5, 4, 2};

INSTANTIATE_TEST_SUITE_P(SeedCountTen, ButtonOrders,
                         ::testing::Values(OrderCase{1, kLowerHalf}, OrderCase{2, kLowerHalf}, OrderCase{3, kLowerHalf},
                                           OrderCase{4, kLowerHalf}, OrderCase{5, kLowerHalf}, OrderCase{6, kUpperHalf},
                                           OrderCase{7, kUpperHalf}, OrderCase{8, kUpperHalf}, OrderCase{9, kUpperHalf},
                                           OrderCase{10, kUpperHalf}),
                         [](const auto& info) { return "Pick" + std::to_string(info.param.pick); });

TEST(ButtonOrders, OddSeedCount) {
    EXPECT_EQ(ButtonOrder(1, 1), kUpperHalf);  // 1 > 0.5
    EXPECT_EQ(ButtonOrder(2, 3), kUpperHalf);  // 2 > 1.5
    EXPECT_EQ(ButtonOrder(1, 3), kLowerHalf);
}

}  // namespace
}  // namespace zentrova
