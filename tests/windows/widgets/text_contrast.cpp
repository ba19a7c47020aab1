// Measuring contrast on rendered pixels, and the theme palettes.
#include "tests/windows/widgets/text_contrast.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace zentrova::testing {
namespace {

// Undoes the sRGB curve for a channel of 0 to 255, giving 0 to 1. Near black the curve is a
// straight line: channel 10 (0.039) is divided, channel 11 (0.043) takes the power.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1, the range ContrastRatio counts on.
double Luminance(QColor colour) {
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) + 0.0722 * Linear(colour.blue());
}

// One row of a palette table, its colours written as 0xRRGGBB.
struct RoleColour {
    QPalette::ColorRole role;
    unsigned active;
    unsigned disabled;
};

// Active and inactive windows get the same colours, so a window's focus does not alter what is
// measured. Roles that the table leaves out keep the values of a default QPalette.
QPalette MakePalette(const std::vector<RoleColour>& colours) {
    QPalette palette;
    for (const RoleColour& colour : colours) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, colour.role, QColor::fromRgb(colour.active));
        }
        palette.setColor(QPalette::Disabled, colour.role, QColor::fromRgb(colour.disabled));
    }
    return palette;
}

}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
// the divisor above zero: white and black give 1.05 / 0.05 = 21, two equal colours 1.
double ContrastRatio(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Counts each colour in the area, takes the most frequent as the ground, then goes through the
// counts again for the text, which can only be judged once the ground is known. An area wholly
// outside the image leaves both colours invalid and inkPixels 0.
TextColours ReadTextColours(const QImage& image, const QRect& area) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Clipped, because pixel() must not be asked for a point outside the image.
    const QRect inside = area & pixels.rect();
    QHash<QRgb, int> counts;
    // QRect's bottom() and right() are the last row and column inside it, hence the <=; an empty
    // rectangle runs no turn.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[pixels.pixel(x, y)];
    }
    TextColours colours{};
    int most = 0;
    for (auto count = counts.begin(); count != counts.end(); ++count) {
        // On a tie the colour met first stays, and QHash promises no order, so an area needs one
        // clearly dominant colour for a steady result.
        if (count.value() > most) {
            most = count.value();
            colours.ground = QColor::fromRgb(count.key());
        }
    }
    // A glyph's edges blend the text colour into the ground; its core, the
    // pixel farthest from the ground, is the text colour itself.
    const auto distance = [&](QColor colour) {
        // The squared distance is enough for comparing, and its largest value, 3 * 255 * 255 =
        // 195075, fits an int.
        const int r = colour.red() - colours.ground.red(), g = colour.green() - colours.ground.green(),
                  b = colour.blue() - colours.ground.blue();
        return r * r + g * g + b * b;
    };
    // Starts at distance 0, so that any other colour replaces it; an area of a single colour ends
    // with text equal to ground and a ratio of 1.
    colours.text = colours.ground;
    for (auto count = counts.begin(); count != counts.end(); ++count) {
        const QColor colour = QColor::fromRgb(count.key());
        // Leaves out the faintest edge pixels: on white, 0xF0F0F0 has a ratio of about 1.14 and is
        // not counted, 0xE0E0E0 has about 1.32 and is. The choice of the text colour below does
        // not depend on this limit.
        if (ContrastRatio(colour, colours.ground) > 1.25) colours.inkPixels += count.value();
        if (distance(colour) > distance(colours.text)) colours.text = colour;
    }
    return colours;
}

// Needs a running QApplication. The desktop's palette is kept from the first call, so that call
// has to come while no ScopedPalette is in force.
std::vector<ThemePalette> ThemePalettes() {
    // The widespread dark Fusion palette, with readable tool tips.
    const QPalette fusionDark = MakePalette({
        {QPalette::Window, 0x353535, 0x353535},
        {QPalette::WindowText, 0xffffff, 0x7f7f7f},
        {QPalette::Base, 0x2a2a2a, 0x353535},
        {QPalette::AlternateBase, 0x424242, 0x424242},
        {QPalette::ToolTipBase, 0x353535, 0x353535},
        {QPalette::ToolTipText, 0xffffff, 0x7f7f7f},
        {QPalette::Text, 0xffffff, 0x7f7f7f},
        {QPalette::Button, 0x353535, 0x353535},
        {QPalette::ButtonText, 0xffffff, 0x7f7f7f},
        {QPalette::BrightText, 0xff0000, 0xff0000},
        {QPalette::Link, 0x2a82da, 0x2a82da},
        {QPalette::Highlight, 0x2a82da, 0x505050},
        {QPalette::HighlightedText, 0xffffff, 0x7f7f7f},
        {QPalette::Light, 0x505050, 0x505050},
        {QPalette::Midlight, 0x424242, 0x424242},
        {QPalette::Mid, 0x2a2a2a, 0x2a2a2a},
        {QPalette::Dark, 0x232323, 0x232323},
        {QPalette::Shadow, 0x141414, 0x141414},
        {QPalette::PlaceholderText, 0x9f9f9f, 0x7f7f7f},
    });
    // What Qt's gtk3 platform theme gives under GTK_THEME=Adwaita:dark.
    const QPalette adwaitaDark = MakePalette({
        {QPalette::Window, 0x323232, 0x323232},
        {QPalette::WindowText, 0xf0f0f0, 0x828282},
        {QPalette::Base, 0x242424, 0x323232},
        {QPalette::AlternateBase, 0x2b2b2b, 0x2b2b2b},
        {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
        {QPalette::ToolTipText, 0x000000, 0x000000},
        {QPalette::Text, 0xf0f0f0, 0x828282},
        {QPalette::Button, 0x323232, 0x323232},
        {QPalette::ButtonText, 0xf0f0f0, 0x828282},
        {QPalette::BrightText, 0x4b4b4b, 0x4b4b4b},
        {QPalette::Link, 0x308cc6, 0x308cc6},
        {QPalette::Highlight, 0x308cc6, 0x919191},
        {QPalette::HighlightedText, 0xf0f0f0, 0xf0f0f0},
        {QPalette::Light, 0x4b4b4b, 0x4b4b4b},
        {QPalette::Midlight, 0x2a2a2a, 0x2a2a2a},
        {QPalette::Mid, 0x262626, 0x262626},
        {QPalette::Dark, 0x212121, 0xbebebe},
        {QPalette::Shadow, 0x191919, 0x252525},
        {QPalette::PlaceholderText, 0xf0f0f0, 0xf0f0f0},
    });
    // The palette the desktop gave the application: run under Qt's gtk3
    // platform theme with GTK_THEME=Adwaita:dark (the windows_in_gtk_dark
    // test), the real thing; elsewhere, the light one again.
    static const QPalette desktop = QApplication::palette();
    return {{"light", QApplication::style()->standardPalette()},
            {"fusion_dark", fusionDark},
            {"adwaita_dark", adwaitaDark},
            {"desktop", desktop}};
}

// The old palette is saved in the initialiser, before the body replaces it. Nested objects must
// end in reverse order for each to restore the right one.
ScopedPalette::ScopedPalette(const QPalette& palette) : previous_(QApplication::palette()) {
    QApplication::setPalette(palette);
}

ScopedPalette::~ScopedPalette() { QApplication::setPalette(previous_); }

}  // namespace zentrova::testing
