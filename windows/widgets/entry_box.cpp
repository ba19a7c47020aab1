// The entry box's focus: in without a selection, the cursor at the end.
#include "windows/widgets/entry_box.h"

namespace zentrova {

void EntryBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    deselect();
    end(false);
}

}  // namespace zentrova
