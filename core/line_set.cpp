// The flat hash set of packed lines.
#include "line_set.h"

#include <algorithm>

namespace zentrova {
namespace {

constexpr std::size_t kMinHomes = 16;

// Filled beyond seven eighths, linear probing would walk long runs.
bool Crowded(std::size_t size, std::size_t homes) { return size > homes - homes / 8; }

}  // namespace

LineSet::LineSet(std::size_t expectedLines, std::size_t maxBytes) {
    const std::size_t halfFull = 2 * expectedLines;
    const std::size_t allowed = maxBytes / sizeof(std::uint64_t);
    resize(std::max(std::min(halfFull, allowed), kMinHomes));
}

void LineSet::resize(std::size_t homes) {
    std::vector<std::uint64_t> old(homes + kTail, 0);
    old.swap(slots_);
    homes_ = homes;
    size_ = 0;
    for (const std::uint64_t key : old) {
        if (key != 0) insertOne(key);
    }
}

void LineSet::insert(std::span<const LineKey> keys) {
    // Every slot of the batch is fetched first, so the inserts do not wait
    // for memory one at a time.
    for (const LineKey key : keys) {
        if (key.isLine()) __builtin_prefetch(&slots_[home(key.bits())], 1);
    }
    for (const LineKey key : keys) {
        if (key.isLine()) insertOne(key.bits());
    }
}

void LineSet::insertOne(std::uint64_t key) {
    std::size_t i = home(key);
    while (slots_[i] != 0 && slots_[i] != key) ++i;
    if (slots_[i] == key) return;
    // A run that would reach the last group, or a table too full, grows the table.
    if (i >= slots_.size() - kGroup || Crowded(size_ + 1, homes_)) {
        resize(homes_ + homes_ / 2);
        insertOne(key);
        return;
    }
    slots_[i] = key;
    ++size_;
}

}  // namespace zentrova
