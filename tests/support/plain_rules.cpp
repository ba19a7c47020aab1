// The plain references: written for reading, not for speed.
#include "tests/support/plain_rules.h"

namespace zentrova::testing {

std::string PlainFold(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool PlainLookupInFolded(const std::string& foldedText, const std::string& candidate) {
    // The line ends on both sides make only a whole line match: "at" is not found in
    // "\r\ncat\r\n". A word on the first line, with no CR LF before it, is not found either. Only
    // the candidate is folded here.
    return foldedText.find(PlainFold("\r\n" + candidate + "\r\n")) != std::string::npos;
}

bool PlainLookup(const std::string& text, const std::string& candidate) {
    return PlainLookupInFolded(PlainFold(text), candidate);
}

std::vector<std::string> PlainLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, cr - start));
        start = cr + 1;
        // Only an LF directly after the CR is skipped; any other stays in its line. "a\r\n\nb"
        // gives "a" and "\nb", and "a\r\r\n" gives "a" and an empty line.
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace zentrova::testing
