// The entry box's focus: in without a selection, the cursor at the end.
#include "windows/widgets/entry_box.h"

#include <QFontMetrics>

namespace zentrova {

void EntryBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    deselect();
    end(false);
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
