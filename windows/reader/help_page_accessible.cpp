// The help page's text for a screen reader, read from the browser's document and layout.
#include "windows/reader/help_page_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>

#include "windows/help/help_browser.h"

namespace zentrova {

namespace {

// A piece of the page that has the focus within it: the link that Tab has come
// to, or the heading a followed link led to. Each is an object of its own, so
// that a reader presents the next one as a new focus.
class FocusedPieceAccessible final : public QAccessibleInterface {
public:
    FocusedPieceAccessible(QTextBrowser* page, QAccessible::Role role, int start, int end)
        : page_(page), role_(role), start_(start), end_(end) {}

    bool isValid() const override { return !page_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return page_ ? page_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(page_.data()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!page_ || t != QAccessible::Name) return {};
        QTextCursor piece(page_->document());
        piece.setPosition(start_);
        piece.setPosition(end_, QTextCursor::KeepAnchor);
        return piece.selectedText().trimmed();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!page_) return {};
        QTextCursor start(page_->document());
        start.setPosition(start_);
        QTextCursor end(page_->document());
        end.setPosition(end_);
        const QRect band = page_->cursorRect(start) | page_->cursorRect(end);
        return QRect(page_->viewport()->mapToGlobal(band.topLeft()), band.size());
    }
    QAccessible::Role role() const override { return role_; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.linked = role_ == QAccessible::Link;
        state.invisible = !here();
        state.focused = here() && page_->hasFocus();
        return state;
    }

    // The caret still stands on the piece.
    bool here() const {
        if (!page_) return false;
        const int position = page_->textCursor().position();
        return start_ <= position && position <= end_;
    }

private:
    QPointer<QTextBrowser> page_;
    QAccessible::Role role_;
    int start_;
    int end_;
};

void Focus(QAccessibleInterface* focused) {
    if (!focused) return;
    QAccessibleEvent event(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

HelpPageAccessible::HelpPageAccessible(HelpBrowser* page) : QAccessibleWidget(page, QAccessible::Document) {
    // Tab to a link: the link has the focus, in the page. A link followed: the
    // line it led to has it, where the caret now stands.
    QObject::connect(page, &HelpBrowser::linkReached, page, [this] {
        const QTextCursor cursor = this->page()->textCursor();
        focusPiece(QAccessible::Link, cursor.selectionStart(), cursor.selectionEnd());
    });
    QObject::connect(page, &HelpBrowser::linkFollowed, page, [this] {
        const QTextBlock block = this->page()->textCursor().block();
        const bool heading = block.blockFormat().headingLevel() > 0;
        focusPiece(heading ? QAccessible::Heading : QAccessible::Paragraph, block.position(),
                   block.position() + block.length() - 1);
    });
    // The caret moved off the piece: the page has the focus again, and a reader
    // reads on from the caret. Checked once the events of the move are done, as a
    // followed link moves the caret before it gives its piece the focus.
    QObject::connect(page, &QTextEdit::cursorPositionChanged, page, [this, page] {
        QMetaObject::invokeMethod(
            page,
            [this] {
                auto* piece = static_cast<FocusedPieceAccessible*>(QAccessible::accessibleInterface(piece_));
                if (!piece || piece->here()) return;
                QAccessible::deleteAccessibleInterface(piece_);
                piece_ = 0;
                if (this->page()->hasFocus()) Focus(this);
            },
            Qt::QueuedConnection);
    });
}

HelpPageAccessible::~HelpPageAccessible() {
    if (piece_) QAccessible::deleteAccessibleInterface(piece_);
}

void HelpPageAccessible::focusPiece(QAccessible::Role role, int start, int end) {
    if (piece_) QAccessible::deleteAccessibleInterface(piece_);
    piece_ = QAccessible::registerAccessibleInterface(new FocusedPieceAccessible(page(), role, start, end));
    if (page()->hasFocus()) Focus(QAccessible::accessibleInterface(piece_));
}

// The page's own children, then the piece that has the focus within it.
int HelpPageAccessible::childCount() const { return QAccessibleWidget::childCount() + (piece_ ? 1 : 0); }

QAccessibleInterface* HelpPageAccessible::child(int index) const {
    if (piece_ && index == QAccessibleWidget::childCount()) return QAccessible::accessibleInterface(piece_);
    return QAccessibleWidget::child(index);
}

int HelpPageAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (piece_ && child == QAccessible::accessibleInterface(piece_)) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

QTextBrowser* HelpPageAccessible::page() const { return static_cast<QTextBrowser*>(widget()); }

void* HelpPageAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State HelpPageAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

// The document's last position, after its last character, is the text's end.
int HelpPageAccessible::characterCount() const { return page()->document()->characterCount() - 1; }

int HelpPageAccessible::clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

void HelpPageAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const QTextCursor cursor = page()->textCursor();
    const bool selected = selectionIndex == 0 && cursor.hasSelection();
    *startOffset = selected ? cursor.selectionStart() : 0;
    *endOffset = selected ? cursor.selectionEnd() : 0;
}

int HelpPageAccessible::selectionCount() const { return page()->textCursor().hasSelection() ? 1 : 0; }

// A browser has one selection: a new one takes its place.
void HelpPageAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void HelpPageAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = page()->textCursor();
    cursor.clearSelection();
    page()->setTextCursor(cursor);
}

void HelpPageAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = page()->textCursor();
    cursor.setPosition(clamped(startOffset));
    cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
    page()->setTextCursor(cursor);
}

int HelpPageAccessible::cursorPosition() const { return page()->textCursor().position(); }

void HelpPageAccessible::setCursorPosition(int position) {
    QTextCursor cursor = page()->textCursor();
    cursor.setPosition(clamped(position));
    page()->setTextCursor(cursor);
}

// The document's own characters: a cursor's selection that spans a table's
// cells holds whole cells instead. A paragraph's and a table's edges are line
// breaks, as a reader expects of text.
QString HelpPageAccessible::text(int startOffset, int endOffset) const {
    const int start = clamped(startOffset);
    QString text = page()->document()->toRawText().mid(start, std::max(clamped(endOffset) - start, 0));
    // U+FDD0 and U+FDD1 are where the document marks a table's or a cell's start and end.
    for (const QChar mark :
         {QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator), QChar(0xFDD0), QChar(0xFDD1)}) {
        text.replace(mark, QLatin1Char('\n'));
    }
    return text;
}

// Every piece but a line is found in the page's text, never by Qt's own search (text_boundaries.h).
QString HelpPageAccessible::otherPiece(TextSpan (*find)(const QString&, int, QAccessible::TextBoundaryType), int offset,
                                       QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                       int* endOffset) const {
    const QString whole = text(0, characterCount());
    const TextSpan span = find(whole, offset, boundaryType);
    *startOffset = span.start;
    *endOffset = span.end;
    return whole.mid(span.start, span.end - span.start);
}

void HelpPageAccessible::lineAt(int offset, int* startOffset, int* endOffset) const {
    QTextDocument& document = *page()->document();
    const QTextBlock block = document.findBlock(clamped(offset));
    // The document lays out a long page in steps: the block asked for is laid out now.
    document.documentLayout()->blockBoundingRect(block);
    const QTextLayout& layout = *block.layout();
    const QTextLine line = layout.lineForTextPosition(clamped(offset) - block.position());
    const bool lastLine = !line.isValid() || line.lineNumber() == layout.lineCount() - 1;
    *startOffset = line.isValid() ? block.position() + line.textStart() : block.position();
    // A line takes the spaces it wraps at, and a paragraph's last line its line break.
    const int end = lastLine ? block.position() + block.length() : *startOffset + line.textLength();
    *endOffset = std::min(end, characterCount());
}

QString HelpPageAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return otherPiece(SpanAt, offset, boundaryType, startOffset, endOffset);
    lineAt(offset, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString HelpPageAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return otherPiece(SpanBefore, offset, boundaryType, startOffset, endOffset);
    int lineStart = 0;
    int lineEnd = 0;
    lineAt(offset, &lineStart, &lineEnd);
    if (lineStart == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    return textAtOffset(lineStart - 1, boundaryType, startOffset, endOffset);
}

QString HelpPageAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return otherPiece(SpanAfter, offset, boundaryType, startOffset, endOffset);
    int lineStart = 0;
    int lineEnd = 0;
    lineAt(offset, &lineStart, &lineEnd);
    if (lineEnd >= characterCount()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    return textAtOffset(lineEnd, boundaryType, startOffset, endOffset);
}

QRect HelpPageAccessible::characterRect(int offset) const {
    QTextCursor cursor(page()->document());
    cursor.setPosition(clamped(offset));
    QRect rect = page()->cursorRect(cursor);
    // As wide as the way to the next character, where that stands on the same line.
    if (cursor.movePosition(QTextCursor::NextCharacter)) {
        const QRect next = page()->cursorRect(cursor);
        if (next.top() == rect.top() && next.left() > rect.left()) rect.setRight(next.left() - 1);
    }
    return QRect(page()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int HelpPageAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inView = page()->viewport()->mapFromGlobal(point);
    if (!page()->viewport()->rect().contains(inView)) return -1;
    return page()->cursorForPosition(inView).position();
}

void HelpPageAccessible::scrollToSubstring(int startIndex, int endIndex) {
    QTextCursor cursor(page()->document());
    cursor.setPosition(clamped(endIndex));
    const QRect end = page()->cursorRect(cursor);
    cursor.setPosition(clamped(startIndex));
    const QRect start = page()->cursorRect(cursor);
    QScrollBar& scroll = *page()->verticalScrollBar();
    const int height = page()->viewport()->height();
    if (start.top() < 0 || end.bottom() > height) scroll.setValue(scroll.value() + start.top());
}

// No attributes are told: the page's looks say nothing its words do not.
QString HelpPageAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace zentrova
