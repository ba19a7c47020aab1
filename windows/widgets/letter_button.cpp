// A graphical button that draws its edge and background from pictures it keeps.
#include "windows/widgets/letter_button.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>
#include <optional>

namespace zentrova {
namespace {

// The plain colour under a button, when its parent fills itself with one.
std::optional<QColor> PlainGround(const QWidget* parent) {
    if (!parent || !parent->autoFillBackground()) return std::nullopt;
    const QBrush& brush = parent->palette().brush(parent->backgroundRole());
    if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) return std::nullopt;
    return brush.color();
}

}  // namespace

void LetterButton::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const std::optional<QColor> ground = PlainGround(parentWidget());
    // A kept picture of the edge matches the edge drawn in place to the pixel
    // only where it starts from what lies under the button and lands on whole
    // pixels; anywhere else the button is drawn as every push button is.
    if (!ground || ratio != std::floor(ratio)) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    const BevelKey key{.state = static_cast<int>(option.state),
                       .width = width(),
                       .height = height(),
                       .ratio = ratio,
                       .palette = palette().cacheKey(),
                       .ground = ground->rgba()};
    auto bevel = bevels_.find(key);
    if (bevel == bevels_.end()) {
        QPixmap picture(size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(*ground);
        QPainter painter(&picture);
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        painter.end();
        bevel = bevels_.emplace(key, std::move(picture)).first;
    }
    // As a push button draws itself: edge, caption, then the focus mark.
    QStylePainter painter(this);
    painter.drawPixmap(0, 0, bevel->second);
    QStyleOptionButton caption = option;
    caption.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawControl(QStyle::CE_PushButtonLabel, caption);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// A new style or style sheet draws another edge.
void LetterButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange) bevels_.clear();
    QPushButton::changeEvent(event);
}

}  // namespace zentrova
