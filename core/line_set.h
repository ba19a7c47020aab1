// A set of the lines of one text, kept as places in that text: no copy of any line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

// Open addressing with linear probing. Lines of up to seven bytes, which is
// every word the game asks about, are packed into one 64-bit key each; longer
// lines are kept as (offset, length) into `text`, which the owner keeps alive
// and unchanged.
class LineSet {
public:
    struct Line {
        std::size_t offset;
        std::size_t length;
    };

    LineSet() = default;
    LineSet(const std::string& text, const std::vector<Line>& lines);

    bool contains(const std::string& text, std::string_view line) const;

private:
    static constexpr std::size_t kPackedLength = 7;

    // The hash's high bits are kept in `tag`, so that most probes that miss
    // never touch the text.
    struct LongSlot {
        std::size_t offset = 0;
        std::size_t length = kEmpty;
        std::uint32_t tag = 0;
    };
    static constexpr std::size_t kEmpty = SIZE_MAX;

    static std::uint64_t pack(std::string_view line);
    void insertPacked(std::uint64_t key);
    void insertLong(const std::string& text, const Line& line);
    bool holds(const LongSlot& slot, const std::string& text, std::string_view line, std::uint32_t tag) const {
        return slot.tag == tag && slot.length == line.size() && text.compare(slot.offset, slot.length, line) == 0;
    }

    std::vector<std::uint64_t> packed_;  // 0 marks a free slot; a key is never 0
    std::vector<LongSlot> long_;
};

}  // namespace zentrova
