// The candidate words of a round: every arrangement of distinct letter positions.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary.h"
#include "core/game_controls.h"
#include "core/word_column.h"

namespace zentrova {

// One candidate: the letters at its positions, joined in order, and the key
// the dictionary is asked by, grown with each letter as the candidate was built.
struct Candidate {
    std::array<char, 8> letters;  // the first `length` of them
    std::size_t length;
    LineKey key;  // Dictionary::KeyOf(text())

    std::string_view text() const { return {letters.data(), length}; }
};

// The candidates of a round, one list for each word column: the list of
// column k holds every arrangement of k + 1 distinct letter positions, in the
// order of nested loops over the positions, each running from 1 to 6.
// An empty letter adds nothing to a candidate.
class CandidateLists {
public:
    explicit CandidateLists(const std::array<std::string, kLetterCount>& letters);

    std::span<const Candidate> list(WordColumn column) const {
        const std::size_t start = kStarts[column.index()];
        return std::span(candidates_).subspan(start, kStarts[column.index() + 1] - start);
    }

private:
    // Where each list begins: 30, 120, 360, 720 and 720 candidates.
    static constexpr std::array<std::size_t, kColumnCount + 1> kStarts{0, 30, 150, 510, 1230, 1950};

    std::array<Candidate, kStarts.back()> candidates_;
};

// The same lists as texts; list k - 2 holds length k.
std::array<std::vector<std::string>, kColumnCount> BuildCandidates(
    const std::array<std::string, kLetterCount>& letters);

}  // namespace zentrova
