// The five word columns of a round: one per word length, each with its points.
#pragma once

#include <array>

namespace zentrova {

// Column 1 holds words of 2 letters, column 5 words of 6 letters.
struct WordColumn {
    int number;  // 1 to 5

    constexpr int index() const { return number - 1; }
    constexpr int wordLength() const { return number + 1; }
    constexpr int points() const {
        constexpr std::array<int, 5> kPoints{100, 200, 500, 1000, 2500};
        return kPoints[static_cast<std::size_t>(index())];
    }
    friend constexpr bool operator==(WordColumn, WordColumn) = default;
};

inline constexpr int kColumnCount = 5;
inline constexpr std::array<WordColumn, kColumnCount> kWordColumns{WordColumn{1}, WordColumn{2}, WordColumn{3},
                                                                   WordColumn{4}, WordColumn{5}};

}  // namespace zentrova
