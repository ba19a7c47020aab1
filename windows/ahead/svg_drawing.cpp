// Drawing the game's SVG pictures into images, or taking the ones drawn when the game was built.
#include "windows/ahead/svg_drawing.h"

#include <QFileInfo>
#include <QPainter>
#include <QResource>

#include <atomic>
#include <cstring>

namespace zentrova {
namespace {

// Raised only in DrawSvg; atomic, so that drawings on several threads are all counted.
std::atomic<int> svgDrawings{0};

// Gives a null image where no usable picture was drawn ahead, which sends DrawPicture to the SVG.
QImage DrawnAhead(const QString& resource, QSize pixels) {
    const QResource drawn(QString(":/pictures/drawn/%1-%2x%3.argb32")
                              .arg(QFileInfo(resource).completeBaseName())
                              .arg(pixels.width())
                              .arg(pixels.height()));
    if (!drawn.isValid()) return {};
    const QByteArray bytes = drawn.uncompressedData();
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // The bytes carry no size of their own, so their length is checked before the copy: 32 by 32
    // pixels must be 4096 bytes.
    if (bytes.size() != picture.sizeInBytes()) return {};
    std::memcpy(picture.bits(), bytes.constData(), bytes.size());
    return picture;
}

}  // namespace

QImage DrawSvg(QSvgRenderer& renderer, QSize pixels) {
    ++svgDrawings;
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, and the drawing may not cover them all.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return picture;
}

// A picture found ready needs no SVG parsing and does not raise the count.
QImage DrawPicture(const QString& resource, QSize pixels) {
    if (QImage drawn = DrawnAhead(resource, pixels); !drawn.isNull()) return drawn;
    QSvgRenderer renderer(resource);
    return renderer.isValid() ? DrawSvg(renderer, pixels) : QImage();
}

QPixmap DrawPixmap(const QString& resource, QSize size, qreal ratio) {
    // Rounded to whole device pixels: a 33-pixel box at 1.25 asks for 41.
    QPixmap picture = QPixmap::fromImage(DrawPicture(resource, (QSizeF(size) * ratio).toSize()));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

int SvgDrawingCount() { return svgDrawings; }

}  // namespace zentrova
