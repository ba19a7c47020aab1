// The announcer's notification and its braille line.
#include "windows/reader/announcer_accessible.h"

#include <QPointer>
#include <QWindow>

#include <algorithm>

#include "windows/reader/announcer.h"
#include "windows/reader/text_boundaries.h"

namespace zentrova {
namespace {

// The message as a line of text inside the notification, with no widget of its own.
class BrailleLineAccessible final : public QAccessibleInterface, public ReadOnlyText {
public:
    // Handed to QAccessible under an id by AnnouncerAccessible, which also deletes it: with no
    // object of its own, it does not go away with any widget.
    explicit BrailleLineAccessible(Announcer* announcer) : announcer_(announcer) {}

    // The pointer turns null once the announcer is destroyed, so the methods that read it check it
    // first.
    bool isValid() const override { return !announcer_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return announcer_ ? announcer_->window()->windowHandle() : nullptr; }
    // The cast picks out the text base before the type is lost in void*: with two bases, a plain
    // this could point at the wrong one.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(announcer_.data()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    // No name: what it holds is its text.
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!announcer_) return {};
        return QRect(announcer_->mapToGlobal(QPoint(0, 0)), announcer_->size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // Invisible until the first message, as the announcer stays hidden until then.
        state.invisible = !announcer_ || !announcer_->isVisible();
        return state;
    }

    QString text(int startOffset, int endOffset) const override {
        const QString line = shown();
        const int length = static_cast<int>(line.size());
        const int start = std::clamp(startOffset, 0, length);
        // A negative end means the end of the line. For the message "Well done" the line has 10
        // characters, so text(5, -1) gives "done " with its blank.
        const int end = endOffset < 0 ? length : std::clamp(endOffset, 0, length);
        // An end before the start gives an empty text. Unclamped, 4 to 3 would ask mid() for -1
        // characters, which means all the rest.
        return line.mid(start, std::max(end - start, 0));
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    // The line is drawn nowhere, so every character answers with the announcer's own rectangle.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // Read afresh from the announcer's name at each call, so no copy can go stale. No message
    // gives an empty line, not a lone blank.
    QString shown() const {
        if (!announcer_ || announcer_->accessibleName().isEmpty()) return {};
        return BrailleLineText(announcer_->accessibleName());
    }

    QPointer<Announcer> announcer_;
};

}  // namespace

QString BrailleLineText(const QString& message) { return message + QLatin1Char(' '); }

AnnouncerAccessible::AnnouncerAccessible(Announcer* announcer)
    : QAccessibleWidget(announcer, QAccessible::Notification),
      brailleLine_(QAccessible::registerAccessibleInterface(new BrailleLineAccessible(announcer))) {}

// The registration owns the line, so it is deleted through its id, not by a plain delete.
AnnouncerAccessible::~AnnouncerAccessible() { QAccessible::deleteAccessibleInterface(brailleLine_); }

QAccessibleInterface* AnnouncerAccessible::child(int index) const {
    return index == 0 ? QAccessible::accessibleInterface(brailleLine_) : nullptr;
}

// The null check keeps a null child from matching when the id no longer finds an interface.
int AnnouncerAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && child == QAccessible::accessibleInterface(brailleLine_) ? 0 : -1;
}

}  // namespace zentrova
