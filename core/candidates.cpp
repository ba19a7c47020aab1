// The candidate words of a round: every arrangement of distinct letter positions.
#include "game.h"

namespace zentrova {
namespace {

// Extends `prefix` by each free position in ascending order, appending every
// result to its length's list, depth first: the order of the nested loops.
void Extend(const std::array<std::string, kLetterCount>& letters, std::array<bool, kLetterCount>& taken,
            const std::string& prefix, int depth, std::array<std::vector<std::string>, kColumnCount>& lists) {
    for (int p = 0; p < kLetterCount; ++p) {
        if (taken[static_cast<std::size_t>(p)]) continue;
        const std::string word = prefix + letters[static_cast<std::size_t>(p)];
        if (depth >= 2) lists[static_cast<std::size_t>(depth - 2)].push_back(word);
        if (depth < kLetterCount) {
            taken[static_cast<std::size_t>(p)] = true;
            Extend(letters, taken, word, depth + 1, lists);
            taken[static_cast<std::size_t>(p)] = false;
        }
    }
}

}  // namespace

std::array<std::vector<std::string>, kColumnCount> BuildCandidates(
    const std::array<std::string, kLetterCount>& letters) {
    std::array<std::vector<std::string>, kColumnCount> lists;
    std::array<bool, kLetterCount> taken{};
    Extend(letters, taken, "", 1, lists);
    return lists;
}

}  // namespace zentrova
