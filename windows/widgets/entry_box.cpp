// The entry box's focus: in without a selection, the cursor at the end; where a character stands.
#include "windows/widgets/entry_box.h"

#include <QFocusEvent>
#include <QFontMetrics>

namespace zentrova {

void EntryBox::focusInEvent(QFocusEvent* event) {
    // A line edit selects its text when Tab brings the focus; told as another
    // reason, it leaves the text alone. Nothing then moves before a screen
    // reader hears of the focus: a caret or selection moved first would take
    // the focus's place (Orca says nothing of the box then).
    const bool byKey = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                       event->reason() == Qt::ShortcutFocusReason;
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(byKey ? &plain : event);
    if (hasSelectedText()) deselect();
    if (cursorPosition() != text().size()) end(false);
}

// Measured from the caret, which stands where the box has scrolled and aligned its text.
QRect EntryBox::characterRect(int position) const {
    const QFontMetrics metrics(font());
    const QString shown = text();
    const QRect caret = cursorRect();
    const int caretX = caret.center().x();
    const int x = caretX + metrics.horizontalAdvance(shown.left(position)) -
                  metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int width = position < shown.size() ? metrics.horizontalAdvance(shown.at(position)) : 1;
    return QRect(x, caret.top(), width, caret.height());
}

}  // namespace zentrova
