// Starts as the game does, with the scale chosen before Qt, and tells whether the main
// window fits the work area the X server gives: "scale 1.5 window 1187x909 of 1920x1016".
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fstream>

#include "app/screen_fit.h"
#include "app/window_system.h"
#include "windows/main_window.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screen_fit_probe WORK_WIDTH WORK_HEIGHT\n");
        return 2;
    }
    zentrova::ChooseWindowSystem();
    zentrova::FitScaleToTheScreen();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    std::ofstream(folder.filePath("words").toStdString()) << "\r\nat\r\n";
    std::ofstream(folder.filePath("words2").toStdString()) << "attack\r\n";
    std::ofstream(folder.filePath("accepted").toStdString()) << "\r\n";
    zentrova::Main window(folder.path().toStdString(), [](const std::filesystem::path&) {});
    if (window.Load()) return 2;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 2;
    const qreal scale = window.devicePixelRatioF();
    const QSize size = window.frameGeometry().size() * scale;
    const QSize room(std::atoi(argv[1]), std::atoi(argv[2]));
    std::printf("scale %g window %dx%d of %dx%d\n", scale, size.width(), size.height(), room.width(), room.height());
    return size.width() <= room.width() && size.height() <= room.height() ? 0 : 1;
}
