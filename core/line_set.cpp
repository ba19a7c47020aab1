// The flat hash set of a text's lines.
#include "line_set.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace zentrova {
namespace {

// Tables are kept at most three quarters full: probe runs stay short, and the
// table of a large dictionary stays small enough for the processor's caches.
std::size_t TableSize(std::size_t entries) { return std::bit_ceil(std::max<std::size_t>(entries + entries / 3 + 1, 16)); }
bool IsFullFor(std::size_t used, std::size_t size) { return 4 * (used + 1) > 3 * size; }

// The splitmix64 finaliser: every bit of the key reaches the low bits that index the table.
std::size_t Mix(std::uint64_t key) {
    key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9ull;
    key = (key ^ (key >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(key ^ (key >> 31));
}

}  // namespace

void LineSet::reserve(std::size_t lines) {
    packed_.assign(TableSize(lines), 0);
    packedUsed_ = 0;
    long_.clear();
    longUsed_ = 0;
}

std::uint64_t LineSet::pack(std::string_view line) {
    // The length sits above the bytes, plus one so that no key is 0.
    std::uint64_t key = static_cast<std::uint64_t>(line.size() + 1) << 56;
    for (std::size_t i = 0; i < line.size(); ++i) key |= std::uint64_t{static_cast<unsigned char>(line[i])} << (8 * i);
    return key;
}

void LineSet::insertPacked(std::uint64_t key) {
    if (IsFullFor(packedUsed_, packed_.size())) {
        std::vector<std::uint64_t> old = std::move(packed_);
        packed_.assign(TableSize(packedUsed_ + 1), 0);
        packedUsed_ = 0;
        for (std::uint64_t k : old) {
            if (k != 0) insertPacked(k);
        }
    }
    const std::size_t mask = packed_.size() - 1;
    for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (packed_[i] == key) return;
        if (packed_[i] == 0) {
            packed_[i] = key;
            ++packedUsed_;
            return;
        }
    }
}

void LineSet::insertLong(const std::string& text, std::size_t offset, std::size_t length, std::size_t hash) {
    if (IsFullFor(longUsed_, long_.size())) {
        std::vector<LongSlot> old = std::move(long_);
        long_.assign(TableSize(longUsed_ + 1), LongSlot{});
        longUsed_ = 0;
        for (const LongSlot& slot : old) {
            if (slot.length != kEmpty) {
                insertLong(text, slot.offset, slot.length,
                           std::hash<std::string_view>{}(std::string_view(text.data() + slot.offset, slot.length)));
            }
        }
    }
    const std::string_view line(text.data() + offset, length);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = long_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        LongSlot& slot = long_[i];
        if (slot.length == kEmpty) {
            slot = LongSlot{offset, length, tag};
            ++longUsed_;
            return;
        }
        if (holds(slot, text, line, tag)) return;
    }
}

void LineSet::insert(const std::string& text, std::size_t offset, std::size_t length) {
    const std::string_view line(text.data() + offset, length);
    if (length <= kPackedLength) {
        insertPacked(pack(line));
    } else {
        insertLong(text, offset, length, std::hash<std::string_view>{}(line));
    }
}

bool LineSet::contains(const std::string& text, std::string_view line) const {
    if (line.size() <= kPackedLength) {
        if (packed_.empty()) return false;
        const std::uint64_t key = pack(line);
        const std::size_t mask = packed_.size() - 1;
        for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
            if (packed_[i] == key) return true;
            if (packed_[i] == 0) return false;
        }
    }
    if (long_.empty()) return false;
    const std::size_t hash = std::hash<std::string_view>{}(line);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = long_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const LongSlot& slot = long_[i];
        if (slot.length == kEmpty) return false;
        if (holds(slot, text, line, tag)) return true;
    }
}

}  // namespace zentrova
