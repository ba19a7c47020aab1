// A window's first picture drawn when the game is built, and its check at run time.
#include "frame_drawn_ahead.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QResource>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "work_ahead.h"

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

QString FrameResource(const QString& objectName, qreal ratio) {
    return QString(":/frames/%1-%2.frame").arg(objectName).arg(std::lround(ratio * 100));
}

QByteArray Unpacked(const QString& resource) { return QResource(resource).uncompressedData(); }

// The pictures being unpacked on threads of their own, by resource.
WorkAhead<QByteArray>& FramesUnpacking() {
    static WorkAhead<QByteArray> unpacking;
    return unpacking;
}

}  // namespace

QString FrameResource(const QWidget& window) { return FrameResource(window.objectName(), window.devicePixelRatioF()); }

void UnpackFrameAhead(const QString& objectName, qreal ratio) {
    const QString resource = FrameResource(objectName, ratio);
    FramesUnpacking().begin(resource, [resource] { return Unpacked(resource); });
}

QByteArray FrameFile(QWidget& window, const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    return QByteArray(reinterpret_cast<const char*>(pixels.constBits()), static_cast<qsizetype>(pixels.sizeInBytes())) +
           DrawnFor(window);
}

QImage FrameDrawnAhead(QWidget& window) {
    const QString resource = FrameResource(window);
    std::optional<QByteArray> unpacked = FramesUnpacking().take(resource);
    auto file = std::make_unique<QByteArray>(unpacked ? std::move(*unpacked) : Unpacked(resource));
    const QByteArray drawnFor = DrawnFor(window);
    const QSize pixels = DevicePixels(window);
    const qsizetype rowBytes = qsizetype{pixels.width()} * 4;
    if (file->size() != rowBytes * pixels.height() + drawnFor.size() || !file->endsWith(drawnFor)) return {};
    // The image holds the file's bytes and frees them with itself.
    QByteArray* held = file.release();
    QImage picture(
        reinterpret_cast<const uchar*>(held->constData()), pixels.width(), pixels.height(), rowBytes,
        QImage::Format_RGB32, [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, held);
    picture.setDevicePixelRatio(window.devicePixelRatioF());
    return picture;
}

}  // namespace zentrova
