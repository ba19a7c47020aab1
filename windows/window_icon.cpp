// A window's icon, drawn once at the one size its layout gives it.
#include "window_icon.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <utility>

#include "svg_drawing.h"

namespace zentrova {

QIcon WindowIcon(const QString& resource) {
    constexpr int kIconSize = 32;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const int side = qRound(kIconSize * ratio);
    QImage drawn = DrawPicture(resource, QSize(side, side));
    if (drawn.isNull()) return {};
    QPixmap picture = QPixmap::fromImage(std::move(drawn));
    picture.setDevicePixelRatio(ratio);
    return QIcon(picture);
}

}  // namespace zentrova
