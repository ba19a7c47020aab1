// Draws one of the game's SVG pictures when the game is built, into a file of the image's
// own pixels (32-bit premultiplied ARGB in the machine's byte order, row after row), which
// the game takes as it is: no decoding, and the resource compiler compresses it.
//   zentrova_draw_picture PICTURE.svg WIDTH HEIGHT OUT.argb32
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include "windows/ahead/svg_drawing.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool widthOk = false;
    bool heightOk = false;
    const QSize pixels(arguments.value(2).toInt(&widthOk), arguments.value(3).toInt(&heightOk));
    if (arguments.size() != 5 || !widthOk || !heightOk || pixels.isEmpty()) {
        std::fprintf(stderr, "usage: zentrova_draw_picture PICTURE.svg WIDTH HEIGHT OUT.argb32\n");
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a picture\n", qPrintable(arguments[1]));
        return 1;
    }
    const QImage picture = zentrova::DrawSvg(renderer, pixels);
    QFile out(arguments[4]);
    const auto bytes = static_cast<qint64>(picture.sizeInBytes());
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(picture.constBits()), bytes) != bytes || !out.flush()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments[4]), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
