// The dictionary: its text as read, and the answer to "is this a dictionary word?".
#pragma once

#include <string>
#include <string_view>

#include "core/line_set.h"

namespace zentrova {

// A-Z folded to a-z; every other byte as it is.
constexpr char FoldByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string FoldCase(std::string text);

// Answers exactly as a case-insensitive search of the text for CR LF +
// candidate + CR LF would. The texts between consecutive CR LF pairs that a
// round can ask about (at most six bytes, no CR) are kept, folded, in a set
// built once; every other candidate is answered by that plain search, so the
// dictionary holds no more than its text and the set.
class Dictionary {
public:
    Dictionary() = default;
    explicit Dictionary(std::string wordsText);

    const std::string& WordsText() const { return wordsText_; }
    bool IsDictionaryWord(std::string_view candidate) const { return IsDictionaryWord(candidate, KeyOf(candidate)); }
    // `key` is KeyOf(candidate), grown letter by letter by the round builder.
    bool IsDictionaryWord(std::string_view candidate, LineKey key) const {
        return key.isLine() ? lines_.contains(key) : SearchText(candidate);
    }

    // The key a candidate is asked by: folded, and no key for a text the set
    // does not hold. Extend adds one letter to a candidate's key.
    static LineKey KeyOf(std::string_view candidate);
    static constexpr LineKey Extend(LineKey key, char letter) {
        return letter == '\r' ? LineKey{} : key.plus(static_cast<unsigned char>(FoldByte(letter)));
    }

    const LineSet& lines() const { return lines_; }

private:
    bool SearchText(std::string_view candidate) const;

    std::string wordsText_;
    LineSet lines_;
};

}  // namespace zentrova
