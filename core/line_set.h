// A set of short lines, each packed into one 64-bit key: no copy of any text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zentrova {

// A line of at most six bytes as one number: the bytes from the lowest byte
// up, and the length plus one in the top byte, so that no line's key is 0.
// The default key stands for no line at all (a text too long to pack).
class LineKey {
public:
    static constexpr std::size_t kMaxLength = 6;

    constexpr LineKey() = default;
    static constexpr LineKey Empty() { return LineKey(kOneLength); }

    constexpr bool isLine() const { return bits_ != 0; }
    constexpr std::size_t length() const { return static_cast<std::size_t>(bits_ >> kLengthShift) - 1; }
    constexpr std::uint64_t bits() const { return bits_; }

    // This line followed by `byte`; no line once it would be too long.
    constexpr LineKey plus(unsigned char byte) const {
        if (!isLine() || length() == kMaxLength) return {};
        return LineKey((bits_ + kOneLength) | (std::uint64_t{byte} << (8 * length())));
    }

    friend constexpr bool operator==(LineKey, LineKey) = default;

private:
    static constexpr int kLengthShift = 56;
    static constexpr std::uint64_t kOneLength = std::uint64_t{1} << kLengthShift;
    explicit constexpr LineKey(std::uint64_t bits) : bits_(bits) {}

    std::uint64_t bits_ = 0;
};

// About how many different keys a stream of keys holds, within a few per
// cent, in 16 KiB whatever the stream's length (HyperLogLog): a table can be
// sized for the lines a text holds once each, however often they repeat.
class DistinctKeys {
public:
    void add(LineKey key);
    std::size_t estimate() const;

private:
    static constexpr int kIndexBits = 14;
    std::array<std::uint8_t, std::size_t{1} << kIndexBits> ranks_{};
};

// Open addressing with linear probing over packed keys. The table is sized
// once for the distinct lines it is told to expect: at most half full, but
// no larger than `maxBytes` for that, as long as the lines fill it to seven
// eighths at most. Should more come, it grows. Beside it, a filter of one
// byte a home (a bit a key, most of them clear) turns most absent keys away.
class LineSet {
public:
    LineSet() = default;
    LineSet(std::size_t distinctLines, std::size_t maxBytes);

    // Keys that are no line are left out.
    void insert(std::span<const LineKey> keys);

    // A clear bit in the filter, which fits in the nearest cache, answers
    // most keys that are absent without touching the table. Otherwise looks
    // at a group of slots at a time: a key is never stored beyond a free slot
    // of its run, so the group that holds the key or a free slot decides, and
    // the only branch that depends on the key is the one out of the loop.
    bool contains(LineKey key) const {
        if (!key.isLine() || slots_.empty()) return false;
        const std::uint64_t bits = key.bits();
        const std::uint64_t mixed = Mix(bits);
        if (!filterHas(mixed)) return false;
        for (const std::uint64_t* group = &slots_[home(mixed)];; group += kGroup) {
            static_assert(kGroup == 4);
            const bool match = (group[0] == bits) | (group[1] == bits) | (group[2] == bits) | (group[3] == bits);
            const bool free = (group[0] == 0) | (group[1] == 0) | (group[2] == 0) | (group[3] == 0);
            if (match | free) return match;
        }
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return slots_.size(); }

private:
    static constexpr std::size_t kGroup = 4;
    // Slots past the last home, so that no run wraps around: the last group
    // of them always stays free, and every lookup ends inside the table.
    static constexpr std::size_t kTail = 64;

    // Fibonacci hashing: the high half of the key times 2^64 over the golden
    // ratio depends on every bit of the key. Its product with the number of
    // homes maps it onto them; its low bits pick the filter's bit.
    static std::uint64_t Mix(std::uint64_t key) {
        return static_cast<std::uint64_t>((static_cast<unsigned __int128>(key) * 0x9E3779B97F4A7C15ull) >> 64) ^
               (key * 0x9E3779B97F4A7C15ull);
    }
    std::size_t home(std::uint64_t mixed) const {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(mixed) * homes_) >> 64);
    }
    bool filterHas(std::uint64_t mixed) const {
        const std::uint64_t bit = mixed & filterMask_;
        return (filter_[bit / 64] >> (bit % 64)) & 1;
    }
    void insertOne(std::uint64_t key);
    void resize(std::size_t homes);

    std::vector<std::uint64_t> slots_;   // 0 marks a free slot
    std::vector<std::uint64_t> filter_;  // a bit set for every key stored, eight bits a home
    std::uint64_t filterMask_ = 0;
    std::size_t homes_ = 0;
    std::size_t size_ = 0;
};

}  // namespace zentrova
