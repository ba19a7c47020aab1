// The key filters of the game's buttons.
#include "windows/widgets/keyboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace zentrova {
namespace {

bool IsKey(const QEvent& event) { return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease; }

// Return, or Enter on the keypad, with no modifier held.
bool IsReturn(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A typed letter; with Ctrl, Alt or Meta held the key is a shortcut instead.
bool IsLetter(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = key.text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Hands a button Space in place of Return, so pressing and releasing behave
// as Space does: down on the press, the click on the release.
class ReturnAsSpace : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsKey(*event)) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsReturn(*key)) return false;
        QKeyEvent space(key->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat(),
                        key->count());
        QCoreApplication::sendEvent(watched, &space);
        event->setAccepted(space.isAccepted());
        return true;
    }
};

class LettersToEntry : public QObject {
public:
    LettersToEntry(QLineEdit& entry, QObject* parent) : QObject(parent), entry_(entry) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsLetter(*key) || !entry_.isEnabled()) return false;
        entry_.setFocus(Qt::OtherFocusReason);
        entry_.end(false);  // appended, whatever was selected or wherever the cursor stood
        QCoreApplication::sendEvent(&entry_, key);
        return true;
    }

private:
    QLineEdit& entry_;
};

}  // namespace

void PressButtonsWithReturn(QWidget& window) {
    auto* filter = new ReturnAsSpace(&window);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) button->installEventFilter(filter);
}

void TypeLettersInto(QLineEdit& entry, const QList<QWidget*>& controls) {
    auto* filter = new LettersToEntry(entry, &entry);
    for (QWidget* control : controls) control->installEventFilter(filter);
}

}  // namespace zentrova
