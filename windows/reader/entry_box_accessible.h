// The entry box as a screen reader reads it: its word, caret and selection, every piece of
// the word found by the game, and what Return there does.
#pragma once

#include <QAccessibleWidget>

#include "windows/reader/text_boundaries.h"

namespace zentrova {

class EntryBox;

// Qt's own interface of a line edit finds the word at the box's end in a loop
// that never ends, and gives the line at the caret without its last letter.
// This one answers from the box's text alone.
class EntryBoxAccessible final : public QAccessibleWidget,
                                 public OwnBoundariesText,
                                 public QAccessibleEditableTextInterface {
public:
    explicit EntryBoxAccessible(EntryBox* box);

    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;

    // In screen coordinates.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    EntryBox* box() const;
    int clamped(int offset) const;
};

}  // namespace zentrova
