// Reading a text's colours back from the pixels it was drawn in, and the
// desktop palettes the windows are tried under.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>

#include <ostream>
#include <string>
#include <vector>

namespace zentrova::testing {

// The contrast ratio of two colours, 1 to 21, from their relative luminance (sRGB).
double ContrastRatio(QColor a, QColor b);

struct TextColours {
    QColor ground;  // the area's most frequent colour
    QColor text;    // the colour farthest from the ground: the strokes' core
    int inkPixels;  // pixels that stand out from the ground at all
    double ratio() const { return ContrastRatio(text, ground); }
};

// The colours of the text drawn in `area` of `image` (in the image's pixels).
TextColours ReadTextColours(const QImage& image, const QRect& area);

struct ThemePalette {
    std::string name;
    QPalette palette;
};

inline void PrintTo(const ThemePalette& theme, std::ostream* out) { *out << theme.name; }

// Qt's default light palette, a dark palette as Fusion users set it, the
// palette Qt's GTK platform theme reads from Adwaita-dark, and the desktop's own.
std::vector<ThemePalette> ThemePalettes();

// Makes `palette` the application's palette for the object's life.
class ScopedPalette {
public:
    explicit ScopedPalette(const QPalette& palette);
    ~ScopedPalette();

private:
    QPalette previous_;
};

}  // namespace zentrova::testing
