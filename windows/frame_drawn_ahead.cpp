// A window's first picture drawn when the game is built, and its check at run time.
#include "frame_drawn_ahead.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QResource>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <cstring>

namespace zentrova {
namespace {

QSize DevicePixels(const QWidget& window) { return (QSizeF(window.size()) * window.devicePixelRatioF()).toSize(); }

// A digest of what the window's first picture depends on besides the program and its fonts,
// taken once the window is polished, as its picture is drawn.
QByteArray DrawnFor(QWidget& window) {
    window.ensurePolished();
    QByteArray what;
    QDataStream out(&what, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << window.objectName() << DevicePixels(window) << window.devicePixelRatioF() << window.style()->name()
        << window.palette() << window.font().toString() << window.logicalDpiX() << window.logicalDpiY()
        << QString::fromLatin1(qVersion());
    return QCryptographicHash::hash(what, QCryptographicHash::Sha256).toHex() + '\n';
}

}  // namespace

QString FrameResource(const QWidget& window) {
    const auto percent = std::lround(window.devicePixelRatioF() * 100);
    return QString(":/frames/%1-%2.frame").arg(window.objectName()).arg(percent);
}

QByteArray FrameFile(QWidget& window, const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    return DrawnFor(window) +
           QByteArray(reinterpret_cast<const char*>(pixels.constBits()), static_cast<qsizetype>(pixels.sizeInBytes()));
}

QImage FrameDrawnAhead(QWidget& window) {
    const QResource drawn(FrameResource(window));
    if (!drawn.isValid()) return {};
    const QByteArray file = drawn.uncompressedData();
    const QByteArray drawnFor = DrawnFor(window);
    QImage picture(DevicePixels(window), QImage::Format_RGB32);
    if (!file.startsWith(drawnFor) || file.size() - drawnFor.size() != picture.sizeInBytes()) return {};
    std::memcpy(picture.bits(), file.constData() + drawnFor.size(), static_cast<std::size_t>(picture.sizeInBytes()));
    picture.setDevicePixelRatio(window.devicePixelRatioF());
    return picture;
}

}  // namespace zentrova
