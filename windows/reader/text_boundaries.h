// Characters, words, sentences and lines of a text for a screen reader, found by the game itself.
#pragma once

#include <QAccessible>
#include <QString>

namespace zentrova {

// Where a piece of a text begins and where the next begins.
struct TextSpan {
    int start = 0;
    int end = 0;

    bool operator==(const TextSpan&) const = default;
};

// The piece of `text` of the kind `boundary` that holds `offset`, as AT-SPI's
// "start" boundaries count them: a word runs to the next word's start, a
// sentence to the next sentence's, a line takes its line break. At the text's
// end the last word, sentence or line is the one there; a character there is
// none. Qt 6.4 finds these with QTextBoundaryFinder in a loop that never ends
// for some texts and offsets (a word at the end of a one-line box), which
// freezes the game; this finds them in one pass over the text.
TextSpan SpanAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
// The piece before the one at `offset`, and the one after it; empty at the text's edges.
TextSpan SpanBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextSpan SpanAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

// A text interface that answers every boundary question from its whole text
// with the spans above, never with Qt's own.
class OwnBoundariesText : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

protected:
    // The whole text, as text(0, characterCount()) gives it.
    QString wholeText() const { return text(0, characterCount()); }
};

// A text a reader reads but never selects in nor moves a caret through: a label's, a column's
// count, the announcer's line.
class ReadOnlyText : public OwnBoundariesText {
public:
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
};

}  // namespace zentrova
