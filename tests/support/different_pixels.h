// Comparing two drawings pixel by pixel, for the tests that hold a look to the one it replaced.
#pragma once

#include <QImage>

namespace zentrova::testing {

// How many pixels two pictures differ in; every pixel when their sizes differ.
qsizetype DifferentPixels(const QImage& a, const QImage& b);

}  // namespace zentrova::testing
