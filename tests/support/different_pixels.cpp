// Pixel by pixel, in one format, so that two encodings of the same colour count alike.
#include "tests/support/different_pixels.h"

#include <algorithm>

namespace zentrova::testing {

qsizetype DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return std::max<qsizetype>(a.width() * a.height(), b.width() * b.height());
    const QImage left = a.convertToFormat(QImage::Format_ARGB32), right = b.convertToFormat(QImage::Format_ARGB32);
    qsizetype different = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) different += left.pixel(x, y) != right.pixel(x, y);
    }
    return different;
}

}  // namespace zentrova::testing
