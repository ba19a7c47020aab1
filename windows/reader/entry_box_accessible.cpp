// The entry box's text for a screen reader, read from the box itself.
#include "windows/reader/entry_box_accessible.h"

#include <algorithm>

#include "windows/reader/reader_texts.h"
#include "windows/widgets/entry_box.h"

namespace zentrova {

EntryBoxAccessible::EntryBoxAccessible(EntryBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {
    // The description tells whether the box is empty: a reader hears of it when that changes.
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, empty = box->text().isEmpty()](const QString& text) mutable {
                         if (text.isEmpty() == empty) return;
                         empty = text.isEmpty();
                         QAccessibleEvent changed(box, QAccessible::DescriptionChanged);
                         QAccessible::updateAccessibility(&changed);
                     });
}

EntryBox* EntryBoxAccessible::box() const { return static_cast<EntryBox*>(widget()); }

int EntryBoxAccessible::clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

void* EntryBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString EntryBoxAccessible::text(QAccessible::Text t) const {
    switch (t) {
        case QAccessible::Value:
            return box()->text();
        case QAccessible::Description:
            // Said when the box takes the focus: whether it is empty, and that
            // Return here sends nothing.
            return EntryBoxDescription(box()->text().isEmpty());
        default:
            return QAccessibleWidget::text(t);
    }
}

void EntryBoxAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t == QAccessible::Value) {
        box()->setText(text);
    } else {
        QAccessibleWidget::setText(t, text);
    }
}

QAccessible::State EntryBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box()->isReadOnly();
    state.readOnly = box()->isReadOnly();
    state.selectableText = true;
    return state;
}

void EntryBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const bool selected = selectionIndex == 0 && box()->hasSelectedText();
    *startOffset = selected ? box()->selectionStart() : 0;
    *endOffset = selected ? box()->selectionEnd() : 0;
}

int EntryBoxAccessible::selectionCount() const { return box()->hasSelectedText() ? 1 : 0; }

// A box has one selection: a new one takes its place.
void EntryBoxAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void EntryBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) box()->deselect();
}

void EntryBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int start = clamped(startOffset);
    box()->setSelection(start, clamped(endOffset) - start);
}

int EntryBoxAccessible::cursorPosition() const { return box()->cursorPosition(); }

void EntryBoxAccessible::setCursorPosition(int position) { box()->setCursorPosition(clamped(position)); }

QString EntryBoxAccessible::text(int startOffset, int endOffset) const {
    const int start = clamped(startOffset);
    // -1 as the end is the text's end.
    const int end = endOffset < 0 ? characterCount() : clamped(endOffset);
    return box()->text().mid(start, std::max(end - start, 0));
}

int EntryBoxAccessible::characterCount() const { return static_cast<int>(box()->text().size()); }

QRect EntryBoxAccessible::characterRect(int offset) const {
    const QRect rect = box()->characterRect(clamped(offset));
    return QRect(box()->mapToGlobal(rect.topLeft()), rect.size());
}

int EntryBoxAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inBox = box()->mapFromGlobal(point);
    if (!box()->rect().contains(inBox)) return -1;
    return box()->cursorPositionAt(inBox);
}

// A word of six letters at most is always in view.
void EntryBoxAccessible::scrollToSubstring(int startIndex, int endIndex) {
    (void)startIndex;
    (void)endIndex;
}

// No attributes are told: one face, one colour.
QString EntryBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void EntryBoxAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

void EntryBoxAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

// As typing does: through the box's own editing, so that its signals and a reader's events follow.
void EntryBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    if (box()->isReadOnly()) return;
    setSelection(0, startOffset, endOffset);
    box()->insert(text);
}

}  // namespace zentrova
