// The candidate words of a round: every arrangement of distinct letter positions.
#include "game.h"

#include <bit>

namespace zentrova {
namespace {

// A candidate being built: the letters of its positions so far, at most one
// byte each (a position whose letter is empty adds nothing).
struct Prefix {
    std::array<char, kLetterCount> bytes{};
    std::size_t length = 0;
};

struct Letters {
    std::array<char, kLetterCount> byte{};
    std::array<bool, kLetterCount> present{};
};

// Extends `prefix` by each free position in ascending order, appending every
// result to its length's list, depth first: the order of the nested loops.
// `depth` is the number of positions the extended candidates hold; the free
// positions are the set bits of `free`, lowest first.
void Extend(const Letters& letters, unsigned free, const Prefix& prefix, std::size_t depth,
            std::array<std::vector<std::string>, kColumnCount>& lists) {
    for (unsigned rest = free; rest != 0; rest &= rest - 1) {
        const auto p = static_cast<std::size_t>(std::countr_zero(rest));
        Prefix word = prefix;
        if (letters.present[p]) word.bytes[word.length++] = letters.byte[p];
        if (depth >= 2) lists[depth - 2].emplace_back(word.bytes.data(), word.length);
        if (depth < kLetterCount) Extend(letters, free & ~(1u << p), word, depth + 1, lists);
    }
}

}  // namespace

std::array<std::vector<std::string>, kColumnCount> BuildCandidates(
    const std::array<std::string, kLetterCount>& letters) {
    std::array<std::vector<std::string>, kColumnCount> lists;
    constexpr std::array<std::size_t, kColumnCount> kSizes{30, 120, 360, 720, 720};
    for (std::size_t k = 0; k < lists.size(); ++k) lists[k].reserve(kSizes[k]);
    Letters bytes;
    for (std::size_t p = 0; p < letters.size(); ++p) {
        bytes.present[p] = !letters[p].empty();
        if (bytes.present[p]) bytes.byte[p] = letters[p].front();
    }
    Extend(bytes, (1u << kLetterCount) - 1, Prefix{}, 1, lists);
    return lists;
}

}  // namespace zentrova
