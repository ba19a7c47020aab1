// The flat hash set of a text's lines.
#include "line_set.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace zentrova {
namespace {

// Tables are at most three quarters full: probe runs stay short, and the
// table of a large dictionary stays small enough for the processor's caches.
std::size_t TableSize(std::size_t entries) {
    return std::bit_ceil(std::max<std::size_t>(entries + entries / 3 + 1, 16));
}

// The splitmix64 finaliser: every bit of the key reaches the low bits that index the table.
std::size_t Mix(std::uint64_t key) {
    key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9ull;
    key = (key ^ (key >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(key ^ (key >> 31));
}

std::size_t HashOf(std::string_view line) { return std::hash<std::string_view>{}(line); }

// How many lines ahead the slot of a packed line is fetched, so that the
// inserts do not wait for memory one at a time.
constexpr std::size_t kPrefetchDistance = 16;

}  // namespace

LineSet::LineSet(const std::string& text, const std::vector<Line>& lines) {
    const auto isPacked = [](const Line& line) { return line.length <= kPackedLength; };
    const auto packedCount = static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), isPacked));
    packed_.assign(TableSize(packedCount), 0);
    if (packedCount < lines.size()) long_.assign(TableSize(lines.size() - packedCount), LongSlot{});

    const std::size_t mask = packed_.size() - 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i + kPrefetchDistance < lines.size() && isPacked(lines[i + kPrefetchDistance])) {
            const Line& ahead = lines[i + kPrefetchDistance];
            __builtin_prefetch(&packed_[Mix(pack(std::string_view(text.data() + ahead.offset, ahead.length))) & mask],
                               1);
        }
        const Line& line = lines[i];
        if (isPacked(line)) {
            insertPacked(pack(std::string_view(text.data() + line.offset, line.length)));
        } else {
            insertLong(text, line);
        }
    }
}

std::uint64_t LineSet::pack(std::string_view line) {
    // The length sits above the bytes, plus one so that no key is 0.
    std::uint64_t key = static_cast<std::uint64_t>(line.size() + 1) << 56;
    for (std::size_t i = 0; i < line.size(); ++i) key |= std::uint64_t{static_cast<unsigned char>(line[i])} << (8 * i);
    return key;
}

void LineSet::insertPacked(std::uint64_t key) {
    const std::size_t mask = packed_.size() - 1;
    for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
        if (packed_[i] == key) return;
        if (packed_[i] == 0) {
            packed_[i] = key;
            return;
        }
    }
}

void LineSet::insertLong(const std::string& text, const Line& line) {
    const std::string_view bytes(text.data() + line.offset, line.length);
    const std::size_t hash = HashOf(bytes);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = long_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        LongSlot& slot = long_[i];
        if (slot.length == kEmpty) {
            slot = LongSlot{line.offset, line.length, tag};
            return;
        }
        if (holds(slot, text, bytes, tag)) return;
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
    const std::size_t hash = HashOf(line);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = long_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const LongSlot& slot = long_[i];
        if (slot.length == kEmpty) return false;
        if (holds(slot, text, line, tag)) return true;
    }
}

}  // namespace zentrova
