// The game's accessible interfaces: windows as windows, the announcer as a
// notification, the help page as a document, and each word column as a list
// of its slots, read without changing a widget of the word frame.
#include "windows/reader/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>

#include "windows/help/help_browser.h"
#include "windows/reader/announcer.h"
#include "windows/reader/announcer_accessible.h"
#include "windows/reader/entry_box_accessible.h"
#include "windows/reader/help_page_accessible.h"
#include "windows/reader/label_accessible.h"
#include "windows/reader/text_boundaries.h"
#include "windows/widgets/entry_box.h"
#include "windows/widgets/slot_label.h"

namespace zentrova {
namespace {

// The slots of a round in one column, in the column's order; templates and
// slots not shown left out.
QList<QLabel*> ColumnSlots(const QWidget& frame, WordColumn column) {
    QList<QLabel*> labels;
    for (QObject* child : frame.children()) {
        const auto place = SlotPlaceOf(child);
        // Element 0 is the column's template, so a round's slots start at 1. isHidden() asks about
        // the label's own flag, so slots still count while the frame around them is hidden, where
        // isVisible() would drop them.
        if (place && place->column == column && place->element >= 1 && !static_cast<QWidget*>(child)->isHidden()) {
            labels.append(static_cast<QLabel*>(child));
        }
    }
    // The order of children() follows creation and stacking, not the element number, so the index
    // a reader sees has to come from this sort. The dereference holds because each label in the
    // list passed the place test above.
    std::sort(labels.begin(), labels.end(),
              [](QLabel* a, QLabel* b) { return SlotPlaceOf(a)->element < SlotPlaceOf(b)->element; });
    return labels;
}

// A column of the word frame: no widget of its own, only its slots. Its
// summary is also its text, so that a reader's review of the window, which
// shows texts and the names of leaves, shows how many words it holds.
class ColumnAccessible final : public QAccessibleInterface, public ReadOnlyText {
public:
    ColumnAccessible(QWidget* frame, WordColumn column) : frame_(frame), column_(column) {}

    // The frame can be destroyed while a reader still holds this interface; the QPointer then
    // turns null and the methods below answer with empty values.
    bool isValid() const override { return !frame_.isNull(); }
    // With no object to be looked up by, a column is reached through the id that
    // WordFrameAccessible registers for it. Code that identifies children by object() must treat
    // columns separately.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return frame_ ? frame_->window()->windowHandle() : nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(frame_.data()); }
    // The slot list is built afresh on each call, so it follows labels as they are made, shown or
    // hidden. An index is therefore good only until the column's slots change.
    int childCount() const override { return frame_ ? static_cast<int>(ColumnSlots(*frame_, column_).size()) : 0; }
    QAccessibleInterface* child(int index) const override {
        if (!frame_) return nullptr;
        const QList<QLabel*> labels = ColumnSlots(*frame_, column_);
        if (index < 0 || index >= labels.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(labels.at(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!frame_ || !child) return -1;
        // An interface without a label behind it casts to null, which the list does not hold, so
        // the result is -1.
        return static_cast<int>(ColumnSlots(*frame_, column_).indexOf(qobject_cast<QLabel*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* slot = child(i);
            if (slot && slot->rect().contains(x, y)) return slot;
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !frame_) return {};
        const QList<QLabel*> labels = ColumnSlots(*frame_, column_);
        // Slots fall into three groups: revealed ones, filled ones that were not revealed, which
        // count as found, and empty ones, which count only in the total. A revealed word must not
        // be counted as found as well.
        const auto shown = std::count_if(labels.begin(), labels.end(), [](QLabel* l) { return IsSlotRevealed(l); });
        const auto found = std::count_if(labels.begin(), labels.end(),
                                         [](QLabel* l) { return !l->text().isEmpty() && !IsSlotRevealed(l); });
        return ColumnSummary(column_, static_cast<int>(labels.size()), static_cast<int>(found),
                             static_cast<int>(shown));
    }
    void setText(QAccessible::Text, const QString&) override {}

    // A negative end means the end of the summary, and both offsets are clamped to its length. An
    // end before the start, such as 6 and 2, gives an empty string.
    QString text(int startOffset, int endOffset) const override {
        const QString summary = text(QAccessible::Name);
        const int length = static_cast<int>(summary.size());
        const int start = std::clamp(startOffset, 0, length);
        const int end = endOffset < 0 ? length : std::clamp(endOffset, 0, length);
        return summary.mid(start, std::max(end - start, 0));
    }
    int characterCount() const override { return static_cast<int>(text(QAccessible::Name).size()); }
    // The summary stands in the row of the column's first slot, where a
    // review of the window shows it before the slots below.
    QRect characterRect(int offset) const override {
        // The check on the offset also rules out an empty summary, so the divisions by the
        // character count below cannot divide by zero.
        if (!frame_ || offset < 0 || offset >= characterCount()) return {};
        const QList<QLabel*> labels = ColumnSlots(*frame_, column_);
        if (labels.isEmpty()) return {};
        const QRect first = labels.first()->geometry();
        const int count = characterCount();
        // The characters share the slot's width evenly, whatever the font. With a slot 40 wide and
        // 20 characters, offset 3 runs from left + 6 to left + 8. Multiplying before dividing
        // makes each right edge the next character's left edge; where characters outnumber pixels,
        // the width is still at least 1.
        const int left = first.left() + first.width() * offset / count;
        const int right = first.left() + first.width() * (offset + 1) / count;
        return QRect(frame_->mapToGlobal(QPoint(left, first.top())), QSize(std::max(right - left, 1), first.height()));
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // The whole summary is a single run without attributes, so the range covers all of it whatever
    // offset is asked for.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // The column's band of the frame, as wide as its template.
    QRect rect() const override {
        if (!frame_) return {};
        const QList<QLabel*> labels = ColumnSlots(*frame_, column_);
        QRect band;
        // Uniting with a null rectangle gives the other one, so the first slot sets the band and
        // the rest extend it. A column without slots leaves it empty and has no place on the
        // screen.
        for (QLabel* label : labels) band |= label->geometry();
        if (band.isEmpty()) return {};
        return QRect(frame_->mapToGlobal(band.topLeft()), band.size());
    }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        // A column without slots in this round counts as invisible, though it stays among the
        // frame's children so that the indexes of the others hold.
        state.invisible = !frame_ || !frame_->isVisible() || childCount() == 0;
        return state;
    }

private:
    QPointer<QWidget> frame_;
    WordColumn column_;
};

// The word frame: its five columns, then whatever else it holds (the status line).
class WordFrameAccessible final : public QAccessibleWidget {
public:
    explicit WordFrameAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {
        for (const WordColumn column : kWordColumns) {
            // Registering hands the interface to Qt's cache, and only its id is kept here. As a
            // column has no object whose destruction would remove it, the destructor has to delete
            // it by that id.
            columns_[column.index()] = QAccessible::registerAccessibleInterface(new ColumnAccessible(frame, column));
        }
    }
    ~WordFrameAccessible() override {
        for (const QAccessible::Id id : columns_) QAccessible::deleteAccessibleInterface(id);
    }

    QAccessibleInterface* column(WordColumn column) const {
        return QAccessible::accessibleInterface(columns_[column.index()]);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Words to find");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(kColumnCount + others().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        // The columns take the first indexes and the other widgets follow: with five columns,
        // index 5 becomes index 0 of the rest. indexOfChild() must mirror this order.
        if (index < static_cast<int>(kColumnCount)) return QAccessible::accessibleInterface(columns_[index]);
        const QList<QWidget*> rest = others();
        index -= static_cast<int>(kColumnCount);
        return index < rest.size() ? QAccessible::queryAccessibleInterface(rest.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            // Columns are compared by interface, as their object() is null and the lookup by
            // widget below could not find them.
            if (QAccessible::accessibleInterface(columns_[i]) == child) return static_cast<int>(i);
        }
        const auto index = others().indexOf(qobject_cast<QWidget*>(child->object()));
        return index < 0 ? -1 : static_cast<int>(kColumnCount + index);
    }

private:
    QList<QWidget*> others() const {
        QList<QWidget*> rest;
        for (QObject* child : widget()->children()) {
            // There is no test of the element here, so templates are left out along with the
            // round's slots; otherwise the frame would list them as children of its own.
            if (child->isWidgetType() && !SlotPlaceOf(child)) rest.append(static_cast<QWidget*>(child));
        }
        return rest;
    }

    std::array<QAccessible::Id, kColumnCount> columns_{};
};

// A slot: an item of its column's list, named by what it shows.
class SlotAccessible final : public QAccessibleWidget {
public:
    SlotAccessible(QWidget* label, WordColumn column)
        : QAccessibleWidget(label, QAccessible::ListItem), column_(column) {}

    // The widget's parent is the frame, but the frame lists columns and the columns list slots.
    // Answering with the column keeps the way up the tree the same as the way down. If the frame's
    // interface is of another kind, the usual widget parent is used.
    QAccessibleInterface* parent() const override {
        auto* frame =
            dynamic_cast<WordFrameAccessible*>(QAccessible::queryAccessibleInterface(widget()->parentWidget()));
        return frame ? frame->column(column_) : QAccessibleWidget::parent();
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

private:
    WordColumn column_;
};

// Both names are needed, as a widget called Frame2 in another window is not the word frame. The
// test relies on the object names being set before the frame's interface is first asked for, since
// Qt keeps the interface it gets.
bool IsWordFrame(const QObject* object) {
    return object->isWidgetType() && object->objectName() == QLatin1String("Frame2") &&
           static_cast<const QWidget*>(object)->window()->objectName() == QLatin1String("Main");
}

// Qt calls this with the object's class name and, as long as no factory answers, with each base
// class name in turn. Returning null thus passes the object on instead of refusing it. The casts
// rely on the key naming a class the object really has.
QAccessibleInterface* GameInterface(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (key == QLatin1String("zentrova::Announcer")) return new AnnouncerAccessible(static_cast<Announcer*>(widget));
    if (key == QLatin1String("zentrova::HelpBrowser")) return new HelpPageAccessible(static_cast<HelpBrowser*>(widget));
    if (key == QLatin1String("zentrova::EntryBox")) return new EntryBoxAccessible(static_cast<EntryBox*>(widget));
    // Every label, the link of About too: none of their text is read through Qt's own interface.
    if (key == QLatin1String("QLabel")) {
        const auto place = SlotPlaceOf(object);
        if (place && place->element >= 1) return new SlotAccessible(widget, place->column);
        return new LabelAccessible(static_cast<QLabel*>(widget));
    }
    if (key != QLatin1String("QWidget")) return nullptr;
    // A window of the game that is a plain widget (About, the help viewer,
    // the start-up window) is a window to a reader, not a filler.
    if (widget->isWindow()) return new QAccessibleWidget(widget, QAccessible::Window);
    if (IsWordFrame(object)) return new WordFrameAccessible(widget);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    // The static's initialiser runs once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(GameInterface);
        return true;
    }();
    (void)installed;
}

// With 6 slots, 3 found and 2 shown, a four-letter column reads "Words of 4 letters, 3 of 6 found,
// 2 shown at the end". Zero slots return early, so "0 of 0 found" is not said.
QString ColumnSummary(WordColumn column, int slotCount, int found, int shownAtTheEnd) {
    const QString words = QString("Words of %1 letters").arg(column.wordLength());
    if (slotCount == 0) return words + ", none this round";
    QString summary = words + QString(", %1 of %2 found").arg(found).arg(slotCount);
    if (shownAtTheEnd == 0) return summary;
    return summary + QString(", %1 shown at the end").arg(shownAtTheEnd);
}

void ColumnChanged(QWidget* wordFrame, WordColumn column) {
    // Without an assistive client active, the call ends before any interface is created or
    // queried.
    if (!QAccessible::isActive() || !wordFrame) return;
    auto* frame = dynamic_cast<WordFrameAccessible*>(QAccessible::queryAccessibleInterface(wordFrame));
    if (!frame) return;
    // The event is built from the interface because a column has no object to send it for.
    // NameChanged fits because the summary is the column's name.
    QAccessibleEvent event(frame->column(column), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// Notes the captions at the start of a scope, and the destructor reports what differs at its end.
// The labels must outlive the watch, as it keeps plain pointers to them.
CaptionWatch::CaptionWatch(std::initializer_list<QLabel*> labels) {
    for (QLabel* label : labels) before_.append({label, label->text()});
}

CaptionWatch::~CaptionWatch() {
    if (!QAccessible::isActive()) return;
    for (const auto& [label, text] : before_) {
        // Only the first and last texts count: several changes within the scope become one event,
        // and a caption set back to its old text gives none.
        if (label->text() == text) continue;
        // Position 0 with both full texts reports the caption as replaced from its start, not
        // edited in part.
        QAccessibleTextUpdateEvent changed(label, 0, text, label->text());
        QAccessible::updateAccessibility(&changed);
    }
}

}  // namespace zentrova
