// The candidate words of a round: every arrangement of distinct letter positions.
#include "game.h"

namespace zentrova {
namespace {

// A candidate being built: the letters of its positions so far, at most one
// byte each (a position whose letter is empty adds nothing).
struct Prefix {
    std::array<char, kLetterCount> bytes{};
    std::size_t length = 0;
};

// Extends `prefix` by each free position in ascending order, appending every
// result to its length's list, depth first: the order of the nested loops.
// `depth` is the number of positions the extended candidates hold.
void Extend(const std::array<std::string, kLetterCount>& letters, std::array<bool, kLetterCount>& taken,
            const Prefix& prefix, std::size_t depth, std::array<std::vector<std::string>, kColumnCount>& lists) {
    for (std::size_t p = 0; p < letters.size(); ++p) {
        if (taken[p]) continue;
        Prefix word = prefix;
        if (!letters[p].empty()) word.bytes[word.length++] = letters[p].front();
        if (depth >= 2) lists[depth - 2].emplace_back(word.bytes.data(), word.length);
        if (depth < letters.size()) {
            taken[p] = true;
            Extend(letters, taken, word, depth + 1, lists);
            taken[p] = false;
        }
    }
}

}  // namespace

std::array<std::vector<std::string>, kColumnCount> BuildCandidates(
    const std::array<std::string, kLetterCount>& letters) {
    std::array<std::vector<std::string>, kColumnCount> lists;
    constexpr std::array<std::size_t, kColumnCount> kSizes{30, 120, 360, 720, 720};
    for (std::size_t k = 0; k < lists.size(); ++k) lists[k].reserve(kSizes[k]);
    std::array<bool, kLetterCount> taken{};
    Extend(letters, taken, Prefix{}, 1, lists);
    return lists;
}

}  // namespace zentrova
