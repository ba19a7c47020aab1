// The accepted words: words a child may type and score that no round reveals unasked.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/dictionary.h"

namespace zentrova {

// British spellings, plain forms of dictionary words and the like. They take no slot, so the
// dictionary alone still decides a round's words; the file is read as the dictionary is, and
// an entry is one of them exactly when the dictionary's lookup would find it in that text.
class AcceptedWords {
public:
    AcceptedWords() = default;
    explicit AcceptedWords(std::string text) : words_(std::move(text)) {}

    bool IsAcceptedWord(std::string_view entry) const { return words_.IsDictionaryWord(entry); }

private:
    Dictionary words_;
};

}  // namespace zentrova
