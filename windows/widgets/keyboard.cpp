// The key filters of the game's buttons.
#include "windows/widgets/keyboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>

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

// A letter typed into the box goes in as a letter button shows it: "G" typed
// where a button shows "g" puts "g", so Caps Lock and Shift do not spoil a word.
class LettersAsOnTheButtons : public QObject {
public:
    LettersAsOnTheButtons(QLineEdit& entry, QList<QAbstractButton*> letters)
        : QObject(&entry), entry_(entry), letters_(std::move(letters)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsLetter(*key) || key->text().size() != 1) return false;
        const QString typed = key->text();
        QString shown;
        for (const QAbstractButton* letter : letters_) {
            if (letter->text() == typed) return false;  // a button shows it as typed
            if (shown.isEmpty() && letter->text().compare(typed, Qt::CaseInsensitive) == 0) shown = letter->text();
        }
        if (shown.isEmpty()) return false;
        entry_.insert(shown);
        return true;
    }

private:
    QLineEdit& entry_;
    QList<QAbstractButton*> letters_;
};

class BackspaceTo : public QObject {
public:
    BackspaceTo(std::function<void()> takeBack, QObject* parent) : QObject(parent), takeBack_(std::move(takeBack)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Backspace || key->modifiers() != Qt::NoModifier) return false;
        takeBack_();
        return true;
    }

private:
    std::function<void()> takeBack_;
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

void TypeAsOnTheButtons(QLineEdit& entry, const QList<QAbstractButton*>& letters) {
    entry.installEventFilter(new LettersAsOnTheButtons(entry, letters));
}

void BackspaceEverywhere(QWidget& window, const QList<QWidget*>& controls, std::function<void()> takeBack) {
    auto* filter = new BackspaceTo(std::move(takeBack), &window);
    for (QWidget* control : controls) control->installEventFilter(filter);
}

}  // namespace zentrova
