// A window's icon, drawn once at the one size its layout gives it.
#include "window_icon.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSvgRenderer>

namespace zentrova {

QIcon WindowIcon(const QString& resource) {
    constexpr int kIconSize = 32;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return {};
    const int pixels = qRound(kIconSize * ratio);
    QPixmap picture(pixels, pixels);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    picture.setDevicePixelRatio(ratio);
    return QIcon(picture);
}

}  // namespace zentrova
