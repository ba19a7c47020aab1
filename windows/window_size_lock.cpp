// The size lock: fixed size hints, and a watch that undoes any resize that slips past them.
#include "windows/window_size_lock.h"

#include <QEvent>
#include <QWidget>

namespace zentrova {
namespace {

// A window manager may ignore the size hints; this puts the size back.
class SizeKeeper : public QObject {
public:
    SizeKeeper(QWidget& window, QSize size) : QObject(&window), window_(window), size_(size) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Resize && window_.size() != size_) {
            window_.resize(size_);
        }
        return false;
    }

private:
    QWidget& window_;
    QSize size_;
};

}  // namespace

void InstallSizeLock(QWidget& window) {
    window.adjustSize();
    const QSize size = window.size();
    window.setFixedSize(size);
    window.installEventFilter(new SizeKeeper(window, size));
}

}  // namespace zentrova
