// Drawing one of the game's pictures into its box.
#include "windows/widgets/picture_box.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "windows/ahead/svg_drawing.h"
#include "windows/ahead/work_ahead.h"

namespace zentrova {
namespace {

const QColor kBorderColour(0x40, 0x40, 0x40);

// A single border on the whole screen pixels that the box covers. At a scale
// such as 1.5 the box's edges fall inside screen pixels, where a line drawn
// on the edge is cut away, so the line is laid on the first whole pixels
// inside the box instead, as thick as the scale's whole part.
void DrawBorder(QPainter& painter, const QRect& box, qreal ratio) {
    const QTransform toScreen = painter.deviceTransform();
    const QRectF screen = toScreen.mapRect(QRectF(box));
    const int left = static_cast<int>(std::ceil(screen.left() - 1e-6));
    const int top = static_cast<int>(std::ceil(screen.top() - 1e-6));
    const int right = static_cast<int>(std::floor(screen.right() + 1e-6));  // one past the last pixel
    const int bottom = static_cast<int>(std::floor(screen.bottom() + 1e-6));
    const int line = std::max(1, static_cast<int>(std::floor(ratio + 1e-6)));
    const QTransform fromScreen = toScreen.inverted();
    for (const QRect& edge : {QRect(left, top, right - left, line), QRect(left, bottom - line, right - left, line),
                              QRect(left, top, line, bottom - top), QRect(right - line, top, line, bottom - top)}) {
        painter.fillRect(fromScreen.mapRect(QRectF(edge)), kBorderColour);
    }
}

QString SharedKey(const QString& resource, QSize pixels, qreal ratio) {
    return QString("zentrova:%1@%2x%3*%4").arg(resource).arg(pixels.width()).arg(pixels.height()).arg(ratio);
}

// The pictures being unpacked on threads of their own, by their keys in the shared store.
WorkAhead<QImage>& PicturesUnpacking() {
    static WorkAhead<QImage> unpacking;
    return unpacking;
}

// The picture at `pixels`, from the pictures all boxes share, drawn there first if need be.
QPixmap SharedPicture(const QString& resource, QSize pixels, qreal ratio) {
    const QString key = SharedKey(resource, pixels, ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    std::optional<QImage> unpacked = PicturesUnpacking().take(key);
    QImage drawn = unpacked ? std::move(*unpacked) : DrawPicture(resource, pixels);
    if (drawn.isNull()) return {};
    picture = QPixmap::fromImage(std::move(drawn));
    picture.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, picture);
    return picture;
}

QSize PixelsOf(QSize size, qreal ratio) { return (QSizeF(size) * ratio).toSize(); }

}  // namespace

PictureBox::PictureBox(const Picture& picture, Fit fit, bool border, QWidget* parent)
    : QWidget(parent), resource_(picture.resource), pictureSize_(picture.size), fit_(fit), border_(border) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::UnpackAhead(const Picture& picture, qreal ratio) {
    const QString resource = picture.resource;
    const QSize pixels = PixelsOf(picture.size, ratio);
    PicturesUnpacking().begin(SharedKey(resource, pixels, ratio),
                              [resource, pixels] { return DrawPicture(resource, pixels); });
}

bool PictureBox::hasPicture() const { return QSvgRenderer(resource_).isValid(); }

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
    const QSize pixels = PixelsOf(target.size(), ratio);
    if (cache_.size() != pixels) cache_ = SharedPicture(resource_, pixels, ratio);
    if (!cache_.isNull()) painter.drawPixmap(target.topLeft(), cache_);
    if (border_) DrawBorder(painter, rect(), ratio);
}

}  // namespace zentrova
