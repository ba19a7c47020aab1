// Positions and sizes are written in twips, as the layout gives them: 15 twips a pixel.
#pragma once

#include <QRect>
#include <QSize>

#include <cmath>

namespace zentrova {

inline constexpr double kTwipsPerPixel = 15.0;

// Twips to device-independent pixels, rounded.
inline int Twips(int twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

inline QRect TwipsRect(int left, int top, int width, int height) {
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

inline QSize TwipsSize(int width, int height) { return {Twips(width), Twips(height)}; }

}  // namespace zentrova
