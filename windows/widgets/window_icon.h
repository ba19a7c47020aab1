// A window's icon, drawn once at the one size its layout gives it.
#pragma once

#include <QIcon>
#include <QString>

namespace zentrova {

// The SVG `resource` drawn at 32 × 32 (times the primary screen's pixel ratio). Given an SVG
// itself, the X11 platform draws the icon at 16, 32, 64 and 128 pixels as the window is made,
// and the large ones start Qt's painting threads; a window manager scales this one as it needs.
QIcon WindowIcon(const QString& resource);

}  // namespace zentrova
