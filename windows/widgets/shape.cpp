// Painting the layout's shapes.
#include "windows/widgets/shape.h"

#include <QPainter>

namespace zentrova {
namespace {

constexpr qreal kCornerRadius = 12;

}  // namespace

Shape::Shape(Kind kind, QColor fill, QColor border, int borderWidth, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill), border_(border), borderWidth_(borderWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, kind_ == Kind::RoundedRectangle);
    // The border lies inside the shape's box, as a thick pen would not.
    const qreal half = borderWidth_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setPen(borderWidth_ > 0 ? QPen(border_, borderWidth_) : QPen(Qt::NoPen));
    painter.setBrush(fill_);
    if (kind_ == Kind::RoundedRectangle) {
        painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
    } else {
        painter.drawRect(box);
    }
}

}  // namespace zentrova
