// A label's text for a screen reader, as the label shows it.
#include "windows/reader/label_accessible.h"

#include <QLabel>
#include <QTextDocumentFragment>

#include <algorithm>

namespace zentrova {

// Answers a screen reader's questions about a label from one string, which shown() works out
// afresh on each call, so a changed label needs no notice here. The boundary queries inherited
// from the base come back to text() and characterCount(). Offsets therefore count QChars of the
// shown words, not of the markup behind them.
LabelAccessible::LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

void* LabelAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The text base lies at its own address inside this object, and a void* carries no type to
    // adjust by, so the cast has to come before the conversion.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// A label's words as shown, without the markup of a rich text.
QString LabelAccessible::shown() const {
    const auto* label = static_cast<const QLabel*>(object());
    if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
        return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    }
    return label->text();
}

QString LabelAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return shown();
    return QAccessibleWidget::text(t);
}

QAccessible::State LabelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}

QString LabelAccessible::text(int startOffset, int endOffset) const {
    const QString text = shown();
    const int length = static_cast<int>(text.size());
    const int start = std::clamp(startOffset, 0, length);
    // A negative end means the text's end: for "Score", (3, -1) gives "re". A reversed range such
    // as (4, 2) gives an empty string.
    const int end = endOffset < 0 ? length : std::clamp(endOffset, 0, length);
    return text.mid(start, std::max(end - start, 0));
}

int LabelAccessible::characterCount() const { return static_cast<int>(shown().size()); }

QRect LabelAccessible::characterRect(int offset) const {
    const int count = characterCount();
    if (count == 0 || offset < 0 || offset >= count) return {};
    const QRect band = rect();
    const int left = band.left() + band.width() * offset / count;
    // The same formula as `left`, one character on, so neighbours meet without gaps: 3 characters
    // in 100 pixels split at 33 and 66.
    const int right = band.left() + band.width() * (offset + 1) / count;
    return QRect(left, band.top(), std::max(right - left, 1), band.height());
}

int LabelAccessible::offsetAtPoint(const QPoint& point) const {
    const QRect band = rect();
    const int count = characterCount();
    if (!band.contains(point) || count == 0) return -1;
    return std::min((point.x() - band.left()) * count / std::max(band.width(), 1), count - 1);
}

// No attributes are told: the label's looks say nothing its words do not.
QString LabelAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace zentrova
