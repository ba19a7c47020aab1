// Building the dictionary's set of short lines and answering lookups.
#include "core/dictionary.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

namespace zentrova {
namespace {

// A small dictionary always gets a table at most half full.
constexpr std::size_t kSmallTableBytes = std::size_t{1} << 20;

// Calls `visit` with every text that stands between two consecutive CR LF
// pairs, holds no other CR, and is short enough to be asked for.
template <typename Visit>
void ForEachShortLine(const std::string& text, Visit visit) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* lineStart = nullptr;  // just after the last CR LF
    for (const char* cr = static_cast<const char*>(std::memchr(begin, '\r', text.size())); cr != nullptr;
         cr = static_cast<const char*>(std::memchr(cr + 1, '\r', static_cast<std::size_t>(end - cr - 1)))) {
        const bool crLf = cr + 1 < end && cr[1] == '\n';
        if (crLf && lineStart != nullptr && static_cast<std::size_t>(cr - lineStart) <= LineKey::kMaxLength) {
            visit(std::string_view(lineStart, static_cast<std::size_t>(cr - lineStart)));
        }
        // A lone CR spoils the line it stands in.
        lineStart = crLf ? cr + 2 : nullptr;
    }
}

}  // namespace

std::string FoldCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), FoldByte);
    return text;
}

Dictionary::Dictionary(std::string wordsText) : wordsText_(std::move(wordsText)) {
    // A first pass tells how many different short lines there are: a long
    // word list repeats its short words many times over.
    DistinctKeys distinct;
    std::size_t count = 0;
    ForEachShortLine(wordsText_, [&](std::string_view line) {
        distinct.add(KeyOf(line));
        ++count;
    });
    lines_ = LineSet(std::min(distinct.estimate(), count), std::max(wordsText_.size(), kSmallTableBytes));
    std::array<LineKey, 64> batch;
    std::size_t filled = 0;
    ForEachShortLine(wordsText_, [&](std::string_view line) {
        batch[filled++] = KeyOf(line);
        if (filled == batch.size()) {
            lines_.insert(batch);
            filled = 0;
        }
    });
    lines_.insert(std::span(batch.data(), filled));
}

LineKey Dictionary::KeyOf(std::string_view candidate) {
    if (candidate.size() > LineKey::kMaxLength) return {};
    LineKey key = LineKey::Empty();
    for (const char c : candidate) key = Extend(key, c);
    return key;
}

bool Dictionary::SearchText(std::string_view candidate) const {
    const std::string key = "\r\n" + std::string(candidate) + "\r\n";
    const auto fold = [](char c) { return static_cast<unsigned char>(FoldByte(c)); };
    const std::boyer_moore_horspool_searcher searcher(
        key.begin(), key.end(), [fold](char c) { return std::hash<unsigned char>{}(fold(c)); },
        [fold](char a, char b) { return fold(a) == fold(b); });
    return std::search(wordsText_.begin(), wordsText_.end(), searcher) != wordsText_.end();
}

}  // namespace zentrova
