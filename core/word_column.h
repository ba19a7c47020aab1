// The five word columns of a round: one per word length, each with its points.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zentrova {

// Column 1 holds words of 2 letters, column 5 words of 6 letters.
struct WordColumn {
    int number;  // 1 to 5

    // The column's place in per-column arrays, 0 to 4.
    constexpr std::size_t index() const { return static_cast<std::size_t>(number - 1); }
    constexpr std::size_t wordLength() const { return index() + 2; }
    constexpr int points() const {
        constexpr std::array<int, 5> kPoints{100, 200, 500, 1000, 2500};
        return kPoints[index()];
    }
    // The name of the column's slot label array, Label4 to Label8.
    constexpr std::string_view labelArray() const {
        constexpr std::array<std::string_view, 5> kLabelArrays{"Label4", "Label5", "Label6", "Label7", "Label8"};
        return kLabelArrays[index()];
    }
    friend constexpr bool operator==(WordColumn, WordColumn) = default;
};

inline constexpr std::size_t kColumnCount = 5;
inline constexpr std::array<WordColumn, kColumnCount> kWordColumns{WordColumn{1}, WordColumn{2}, WordColumn{3},
                                                                   WordColumn{4}, WordColumn{5}};

}  // namespace zentrova
