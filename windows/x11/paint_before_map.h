// Giving a window its first picture before it is mapped, so that it never shows unpainted.
#pragma once

#include <QImage>

class QWidget;

namespace zentrova {

// Lays out `window` and draws it as it will first show.
QImage DrawFirstPicture(QWidget& window);

// Lays out `window`, draws it as it will first show (where `picture` is null: else that is
// the first picture, drawn earlier), and on X11 makes its native window (not mapped) with
// that picture as its background. Mapped later, the X server fills the window
// with the picture at once, where it would show the window's inside black until the program
// has answered the server's first expose; after that first expose the background is dropped,
// so that a part uncovered later never shows a picture gone stale. Elsewhere it only lays out
// and draws, which readies the fonts and pictures of the first paint.
void PaintBeforeMap(QWidget& window, QImage picture = {});

}  // namespace zentrova
