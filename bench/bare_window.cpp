// The floor of a launch: a bare Qt Widgets window with the start-up window's size, place and
// background, and nothing else in it.
#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include "windows/widgets/twips.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    window.setFixedSize(zentrova::TwipsSize(8715, 5940));
    window.setAutoFillBackground(true);
    QPalette background = window.palette();
    background.setColor(QPalette::Window, QColor(0x6D, 0x88, 0xBA));
    window.setPalette(background);
    QRect frame(QPoint(0, 0), window.size());
    if (const QScreen* screen = window.screen()) frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
    window.show();
    return QApplication::exec();
}
