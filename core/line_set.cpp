// The flat hash set of packed lines.
#include "core/line_set.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zentrova {
namespace {

constexpr std::size_t kMinHomes = 16;

// Filled beyond seven eighths, linear probing would walk long runs.
bool Crowded(std::size_t size, std::size_t homes) { return size > homes - homes / 8; }

}  // namespace

LineSet::LineSet(std::size_t distinctLines, std::size_t maxBytes) {
    const std::size_t halfFull = 2 * distinctLines;
    const std::size_t allowed = maxBytes / sizeof(std::uint64_t);
    // Seven eighths full, with room for an estimate a few per cent short.
    const std::size_t enough = distinctLines + distinctLines / 7 + distinctLines / 16;
    resize(std::max({std::min(halfFull, allowed), enough, kMinHomes}));
}

void DistinctKeys::add(LineKey key) {
    // The splitmix64 finaliser: 64 bits that look random for any keys.
    std::uint64_t hash = key.bits();
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
    hash ^= hash >> 31;
    const auto index = static_cast<std::size_t>(hash >> (64 - kIndexBits));
    // The place of the first 1 bit in the rest: one key in 2^r gets rank r.
    const auto rank = static_cast<std::uint8_t>(std::countl_zero((hash << kIndexBits) | 1) + 1);
    ranks_[index] = std::max(ranks_[index], rank);
}

std::size_t DistinctKeys::estimate() const {
    const double m = static_cast<double>(ranks_.size());
    double sum = 0;
    std::size_t zeros = 0;
    for (const std::uint8_t rank : ranks_) {
        sum += std::ldexp(1.0, -rank);
        zeros += rank == 0;
    }
    double estimate = 0.7213 / (1 + 1.079 / m) * m * m / sum;
    // Few keys: counting the empty registers is closer.
    if (estimate <= 2.5 * m && zeros > 0) estimate = m * std::log(m / static_cast<double>(zeros));
    return static_cast<std::size_t>(std::llround(estimate));
}

void LineSet::resize(std::size_t homes) {
    std::vector<std::uint64_t> old(homes + kTail, 0);
    old.swap(slots_);
    homes_ = homes;
    const std::size_t filterBits = std::bit_ceil(std::max<std::size_t>(8 * homes, 64));
    filter_.assign(filterBits / 64, 0);
    filterMask_ = filterBits - 1;
    size_ = 0;
    for (const std::uint64_t key : old) {
        if (key != 0) insertOne(key);
    }
}

void LineSet::insert(std::span<const LineKey> keys) {
    // Every slot of the batch is fetched first, so the inserts do not wait
    // for memory one at a time.
    for (const LineKey key : keys) {
        if (key.isLine()) __builtin_prefetch(&slots_[home(Mix(key.bits()))], 1);
    }
    for (const LineKey key : keys) {
        if (key.isLine()) insertOne(key.bits());
    }
}

void LineSet::insertOne(std::uint64_t key) {
    const std::uint64_t mixed = Mix(key);
    std::size_t i = home(mixed);
    while (slots_[i] != 0 && slots_[i] != key) ++i;
    if (slots_[i] == key) return;
    // A run that would reach the last group, or a table too full, grows the table.
    if (i >= slots_.size() - kGroup || Crowded(size_ + 1, homes_)) {
        resize(homes_ + homes_ / 2);
        insertOne(key);
        return;
    }
    slots_[i] = key;
    filter_[(mixed & filterMask_) / 64] |= std::uint64_t{1} << ((mixed & filterMask_) % 64);
    ++size_;
}

}  // namespace zentrova
