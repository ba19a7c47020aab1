// Draws the start-up window's first picture when the game is built, at the scale that Qt is
// given (QT_SCALE_FACTOR, on the offscreen platform), into the file that the game takes as it
// is (frame_drawn_ahead.h).
//   zentrova_draw_start_frame OUT.frame
#include <QApplication>
#include <QFile>

#include <cstdio>

#include "frame_drawn_ahead.h"
#include "paint_before_map.h"
#include "start_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: zentrova_draw_start_frame OUT.frame\n");
        return 2;
    }
    zentrova::Start start;
    const QByteArray frame = zentrova::FrameFile(start, zentrova::DrawFirstPicture(start));
    QFile out(arguments[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(frame) != frame.size() || !out.flush()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[1]), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
