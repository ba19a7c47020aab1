// Giving a window its first picture before it is mapped, so that it never shows unpainted.
#include "windows/x11/paint_before_map.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "windows/x11/x11_connection.h"

namespace zentrova {
namespace {

// The rows of one PutImage request: well under the core protocol's 256 kB request limit.
constexpr int kBandBytes = 128 * 1024;

// Drops the window's background once Qt has painted the window after its first expose.
class FirstExposeWatch final : public QObject {
public:
    FirstExposeWatch(QWindow* window, xcb_connection_t* connection, xcb_window_t native)
        : QObject(window), connection_(connection), native_(native) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            // Queued: Qt paints the window as it handles the expose, after this filter.
            QMetaObject::invokeMethod(this, &FirstExposeWatch::dropBackground, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void dropBackground() {
        const uint32_t none = XCB_BACK_PIXMAP_NONE;
        xcb_change_window_attributes(connection_, native_, XCB_CW_BACK_PIXMAP, &none);
        xcb_flush(connection_);
        deleteLater();
    }

    xcb_connection_t* connection_;
    xcb_window_t native_;
};

// The picture as an X pixmap of the window's depth; 0 where that depth is not a 24-bit one
// that a 32-bit RGB image matches byte for byte.
xcb_pixmap_t ServerPicture(xcb_connection_t* connection, xcb_window_t native, const QImage& picture) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, native), nullptr), &std::free);
    if (!geometry || geometry->depth != 24 || picture.format() != QImage::Format_RGB32) return 0;
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    const auto width = static_cast<uint16_t>(picture.width());
    xcb_create_pixmap(connection, geometry->depth, pixmap, native, width, static_cast<uint16_t>(picture.height()));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    const int bandRows = std::max(1, kBandBytes / static_cast<int>(picture.bytesPerLine()));
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int rows = std::min(bandRows, picture.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, static_cast<uint16_t>(rows), 0,
                      static_cast<int16_t>(top), 0, geometry->depth,
                      static_cast<uint32_t>(picture.bytesPerLine() * rows), picture.constScanLine(top));
    }
    xcb_free_gc(connection, gc);
    return pixmap;
}

}  // namespace

QImage DrawFirstPicture(QWidget& window) {
    window.ensurePolished();
    window.adjustSize();
    const qreal ratio = window.devicePixelRatioF();
    QImage picture((QSizeF(window.size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    window.render(&picture);
    return picture;
}

void PaintBeforeMap(QWidget& window, QImage picture) {
    if (picture.isNull()) {
        picture = DrawFirstPicture(window);
    } else {
        window.ensurePolished();
        window.adjustSize();
    }

    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const auto native = static_cast<xcb_window_t>(window.winId());
    const xcb_pixmap_t pixmap = ServerPicture(connection, native, picture);
    if (!pixmap) return;
    xcb_change_window_attributes(connection, native, XCB_CW_BACK_PIXMAP, &pixmap);
    // The window holds the pixmap while it is its background.
    xcb_free_pixmap(connection, pixmap);
    xcb_flush(connection);
    QWindow* handle = window.windowHandle();
    handle->installEventFilter(new FirstExposeWatch(handle, connection, native));
}

}  // namespace zentrova
