// Drawing an SVG picture into its box.
#include "picture_box.h"

#include <QPainter>

namespace zentrova {

// Shows an SVG picture by rendering it once into a pixmap sized in device pixels and copying that
// pixmap on later repaints. The target size comes from the fit and the border, so a resize or a
// new screen scale that changes the pixel size leads to a fresh rendering. Mouse events pass
// through to whatever lies beneath.
PictureBox::PictureBox(const QString& resource, QSize pictureSize, Fit fit, bool border, QWidget* parent)
    : QWidget(parent), renderer_(resource), pictureSize_(pictureSize), fit_(fit), border_(border) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect PictureBox::pictureRect() const {
    const QRect inside = border_ ? rect().adjusted(1, 1, -1, -1) : rect();
    if (fit_ == Fit::Stretch) return inside;
    QRect picture(QPoint(0, 0), pictureSize_);
    picture.moveCenter(inside.center());
    return picture;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect target = pictureRect();
    const qreal ratio = devicePixelRatioF();
    if (renderer_.isValid()) {
        const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
        if (cache_.size() != pixels) {
            cache_ = QPixmap(pixels);
            cache_.fill(Qt::transparent);
            QPainter picture(&cache_);
            picture.setRenderHint(QPainter::Antialiasing);
            renderer_.render(&picture, QRectF(QPointF(0, 0), QSizeF(pixels)));
            // Set after rendering, so that the painter above works in raw pixels. At ratio 2 a 32
            // by 32 target gets a 64 by 64 pixmap, which is then drawn 32 wide.
            cache_.setDevicePixelRatio(ratio);
        }
        painter.drawPixmap(target.topLeft(), cache_);
    }
    if (border_) {
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace zentrova
