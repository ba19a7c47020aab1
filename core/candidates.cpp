// Building the candidate lists depth first, each candidate from the one before it.
#include "core/candidates.h"

#include <bit>

namespace zentrova {
namespace {

// The letters of a candidate are carried in one number while it is built, so
// each candidate is written out in whole words, never read back byte by byte.
static_assert(std::endian::native == std::endian::little, "a candidate's letters are its bytes from the lowest up");

class Builder {
public:
    Builder(const std::array<std::string, kLetterCount>& letters, std::array<Candidate*, kColumnCount> next)
        : next_(next) {
        for (std::size_t p = 0; p < letters.size(); ++p) {
            present_[p] = !letters[p].empty();
            if (present_[p]) byte_[p] = letters[p].front();
        }
    }

    // Extends a prefix by each free position in ascending order, appending
    // every result to its length's list, depth first: the order of the nested
    // loops. `depth` is the number of positions the extended candidates hold;
    // the free positions are the set bits of `free`, lowest first.
    void extend(unsigned free, std::size_t depth, std::uint64_t letters, std::size_t length, LineKey key) {
        for (unsigned rest = free; rest != 0; rest &= rest - 1) {
            const auto p = static_cast<std::size_t>(std::countr_zero(rest));
            std::uint64_t word = letters;
            std::size_t wordLength = length;
            LineKey wordKey = key;
            if (present_[p]) {
                word |= std::uint64_t{static_cast<unsigned char>(byte_[p])} << (8 * wordLength++);
                wordKey = Dictionary::Extend(wordKey, byte_[p]);
            }
            if (depth >= 2) *next_[depth - 2]++ = {std::bit_cast<std::array<char, 8>>(word), wordLength, wordKey};
            if (depth < kLetterCount) extend(free & ~(1u << p), depth + 1, word, wordLength, wordKey);
        }
    }

private:
    std::array<char, kLetterCount> byte_{};
    std::array<bool, kLetterCount> present_{};
    std::array<Candidate*, kColumnCount> next_;  // where the next candidate of each length goes
};

}  // namespace

CandidateLists::CandidateLists(const std::array<std::string, kLetterCount>& letters) {
    std::array<Candidate*, kColumnCount> starts;
    for (std::size_t k = 0; k < kColumnCount; ++k) starts[k] = &candidates_[kStarts[k]];
    Builder(letters, starts).extend((1u << kLetterCount) - 1, 1, 0, 0, LineKey::Empty());
}

std::array<std::vector<std::string>, kColumnCount> BuildCandidates(
    const std::array<std::string, kLetterCount>& letters) {
    const CandidateLists candidates(letters);
    std::array<std::vector<std::string>, kColumnCount> lists;
    for (const WordColumn column : kWordColumns) {
        for (const Candidate& candidate : candidates.list(column)) lists[column.index()].emplace_back(candidate.text());
    }
    return lists;
}

}  // namespace zentrova
