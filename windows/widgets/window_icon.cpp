// A window's icon, drawn once at the one size its layout gives it.
#include "windows/widgets/window_icon.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "windows/ahead/svg_drawing.h"

namespace zentrova {

QIcon WindowIcon(const QString& resource) {
    constexpr int kIconSize = 32;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    const QPixmap picture = DrawPixmap(resource, QSize(kIconSize, kIconSize), ratio);
    return picture.isNull() ? QIcon() : QIcon(picture);
}

}  // namespace zentrova
