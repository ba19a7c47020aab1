// The free faces standing in for the layout's Windows faces.
#include "windows/widgets/layout_fonts.h"

#include <algorithm>

namespace zentrova {

FreeFace FreeFaceFor(LayoutFace face) {
    switch (face) {
        // Liberation Sans has Arial's widths; MS Sans Serif is of the same build.
        case LayoutFace::MsSansSerif:
        case LayoutFace::Arial:
            return {"Liberation Sans", QFont::Normal};  // fonts-liberation2
        case LayoutFace::ArialBlack:
            return {"Roboto", QFont::Black};  // fonts-roboto-unhinted
        // Impact is heavy and narrow. Asked for by name, fontconfig offers a
        // dingbat face here, so it is always mapped.
        case LayoutFace::Impact:
            return {"Roboto Condensed", QFont::Bold};  // fonts-roboto-unhinted
    }
    return {"Liberation Sans", QFont::Normal};
}

QFont LayoutFont(LayoutFace face, double points, bool bold) {
    const FreeFace free = FreeFaceFor(face);
    QFont font(free.family);
    font.setPointSizeF(points);
    font.setWeight(bold ? std::max(free.weight, QFont::Bold) : free.weight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont DefaultFont() { return LayoutFont(LayoutFace::MsSansSerif, 8.25); }

}  // namespace zentrova
