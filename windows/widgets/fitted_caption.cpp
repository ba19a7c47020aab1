// Shrinking a caption's font until the caption fits its label.
#include "windows/widgets/fitted_caption.h"

#include <QFontMetricsF>

namespace zentrova {
namespace {

const char* const kLayoutFont = "layoutFont";
constexpr double kStep = 0.25;       // points
constexpr double kSmallestSize = 4;  // points; the widest 32-bit score needs about 7

}  // namespace

void ShowFitted(QLabel& label, const QString& text) {
    if (!label.property(kLayoutFont).isValid()) label.setProperty(kLayoutFont, label.font());
    QFont font = label.property(kLayoutFont).value<QFont>();
    // Two pixels to spare on either side, for the glyphs' overhang and for
    // the glyphs' widths on the screen's pixels at a fractional scale.
    const double room = label.contentsRect().width() - 4;
    while (font.pointSizeF() - kStep >= kSmallestSize && QFontMetricsF(font, &label).horizontalAdvance(text) > room) {
        font.setPointSizeF(font.pointSizeF() - kStep);
    }
    label.setFont(font);
    label.setText(text);
}

}  // namespace zentrova
