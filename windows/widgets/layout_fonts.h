// The layout's font faces and the free faces that stand in for them on Linux.
#pragma once

#include <QFont>
#include <QString>

namespace zentrova {

enum class LayoutFace { MsSansSerif, Arial, ArialBlack, Impact };

// Its Debian package is named beside it in FreeFaceFor, and installed by tools/install-deps
// and the game's package.
struct FreeFace {
    QString family;
    QFont::Weight weight;  // the weight that matches the layout face's look
};

// One table, so that every window draws the same face for the same name.
FreeFace FreeFaceFor(LayoutFace face);

// The free face at the layout's size in points; bold where the layout says so.
QFont LayoutFont(LayoutFace face, double points, bool bold = false);

// The default font of the windows: MS Sans Serif 8.25, regular.
QFont DefaultFont();

}  // namespace zentrova
