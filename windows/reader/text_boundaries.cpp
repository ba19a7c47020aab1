// A text's pieces, each found from the starts of the pieces of its kind.
#include "windows/reader/text_boundaries.h"

#include <algorithm>
#include <vector>

namespace zentrova {
namespace {

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_'); }

bool IsSentenceEnd(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'); }

// An apostrophe between two letters ("don't") belongs to its word.
bool InWord(const QString& text, int i) {
    if (IsWordCharacter(text.at(i))) return true;
    const bool apostrophe = text.at(i) == QLatin1Char('\'') || text.at(i) == QChar(0x2019);
    return apostrophe && i > 0 && i + 1 < text.size() && IsWordCharacter(text.at(i - 1)) &&
           IsWordCharacter(text.at(i + 1));
}

// Where each piece of more than a character begins, the first at 0; an empty text has one
// empty piece.
std::vector<int> Starts(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    std::vector<int> starts{0};
    switch (boundary) {
        case QAccessible::WordBoundary:
            // A word begins where a word character follows a character of no word;
            // what stands before the first word is a piece of its own.
            for (int i = 1; i < length; ++i) {
                if (InWord(text, i) && !InWord(text, i - 1)) starts.push_back(i);
            }
            break;
        case QAccessible::SentenceBoundary:
            // After a sentence's end and the blanks that follow it, or after a line break.
            for (int i = 0; i < length; ++i) {
                if (text.at(i) == QLatin1Char('\n')) {
                    if (i + 1 < length) starts.push_back(i + 1);
                } else if (IsSentenceEnd(text.at(i)) && i + 1 < length && text.at(i + 1).isSpace()) {
                    int next = i + 1;
                    while (next < length && text.at(next).isSpace() && text.at(next) != QLatin1Char('\n')) ++next;
                    if (next < length && text.at(next) == QLatin1Char('\n')) ++next;
                    if (next < length) starts.push_back(next);
                    i = next - 1;
                }
            }
            break;
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary:
            // A text that ends in a line break has an empty last line, at its end.
            for (int i = 0; i < length; ++i) {
                if (text.at(i) == QLatin1Char('\n')) starts.push_back(i + 1);
            }
            break;
        // A character is found without a list; the whole text is one piece.
        case QAccessible::CharBoundary:
        case QAccessible::NoBoundary:
            break;
    }
    return starts;
}

}  // namespace

TextSpan SpanAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    const int at = std::clamp(offset, 0, length);
    if (boundary == QAccessible::CharBoundary) return {at, std::min(at + 1, length)};
    const std::vector<int> starts = Starts(text, boundary);
    // The last start at or before the offset: at the text's end, the last piece,
    // or the empty line after a last line break.
    const auto next = std::upper_bound(starts.begin(), starts.end(), at);
    const int start = *std::prev(next);
    const int end = next == starts.end() ? length : *next;
    return {start, end};
}

TextSpan SpanBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const TextSpan at = SpanAt(text, offset, boundary);
    if (at.start == 0) return {0, 0};
    return SpanAt(text, at.start - 1, boundary);
}

TextSpan SpanAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    const TextSpan at = SpanAt(text, offset, boundary);
    if (at.end >= length) return {length, length};
    return SpanAt(text, at.end, boundary);
}

namespace {

QString Answer(const QString& text, TextSpan span, int* startOffset, int* endOffset) {
    *startOffset = span.start;
    *endOffset = span.end;
    return text.mid(span.start, span.end - span.start);
}

}  // namespace

QString OwnBoundariesText::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const {
    const QString text = wholeText();
    return Answer(text, SpanBefore(text, offset, boundaryType), startOffset, endOffset);
}

QString OwnBoundariesText::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const {
    const QString text = wholeText();
    return Answer(text, SpanAfter(text, offset, boundaryType), startOffset, endOffset);
}

QString OwnBoundariesText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const {
    const QString text = wholeText();
    return Answer(text, SpanAt(text, offset, boundaryType), startOffset, endOffset);
}

}  // namespace zentrova
