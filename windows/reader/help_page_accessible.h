// The help page as a screen reader reads it: a read-only document, line by line.
#pragma once

#include <QAccessibleWidget>

#include "windows/reader/text_boundaries.h"

class QTextBrowser;

namespace zentrova {

class HelpBrowser;

// Qt gives a text browser the role of a label, which a reader announces as one
// and does not offer as a page to read. This one is a document whose text,
// caret and lines are the browser's own, as the page is laid out on the screen.
//
// A link that Tab comes to is a child of the page, a link that has the focus,
// named by its words; when Return has followed it, the heading or paragraph
// it led to has the focus in its place.
class HelpPageAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HelpPageAccessible(HelpBrowser* page);
    ~HelpPageAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    // Lines as the page shows them, wrapped where it wraps; every other piece found in its text.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;

    // In screen coordinates.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QTextBrowser* page() const;
    int clamped(int offset) const;
    // The line that holds `offset`, its end at the next line's start.
    void lineAt(int offset, int* startOffset, int* endOffset) const;
    QString otherPiece(TextSpan (*find)(const QString&, int, QAccessible::TextBoundaryType), int offset,
                       QAccessible::TextBoundaryType boundaryType, int* startOffset, int* endOffset) const;

    // A new piece each time, the one before let go: a reader presents a new focus only.
    void focusPiece(QAccessible::Role role, int start, int end);

    QAccessible::Id piece_ = 0;
};

}  // namespace zentrova
