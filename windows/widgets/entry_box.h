// Text1, the entry box: a one-line box that keeps the word being built when the focus comes in.
#pragma once

#include <QLineEdit>

namespace zentrova {

// Tab into a plain line edit selects its text, so the next letter would
// replace the word while the letter buttons it used stay dimmed until ENTER.
// Here the word stays as it is, with the cursor at its end, however the focus comes.
class EntryBox : public QLineEdit {
    Q_OBJECT

public:
    explicit EntryBox(QWidget* parent) : QLineEdit(parent) {}

    // Where the character at `position` stands in the box, as wide as it is drawn;
    // at the text's end, the caret's place.
    QRect characterRect(int position) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace zentrova
