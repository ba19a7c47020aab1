// A label of the game's windows as a screen reader reads it: its name, and its text in
// pieces found by the game.
#pragma once

#include <QAccessibleWidget>

#include "windows/reader/text_boundaries.h"

class QLabel;

namespace zentrova {

// Qt's own interface of a label finds its words with the loop that can freeze
// the game (text_boundaries.h); this one reads the label's shown text alone.
class LabelAccessible final : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit LabelAccessible(QLabel* label);

    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;

    // The label's band, each character as wide as the text's share of it.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;

    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString shown() const;
};

}  // namespace zentrova
