// A window's first picture drawn when the game is built, for each of the desktop's usual
// scales: drawing Start's at launch waited on the font database, which fontconfig takes some
// milliseconds to read, and the picture that the X server shows as the window is mapped
// needs no font. Qt paints the window itself once it is mapped, when the fonts are read.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

namespace zentrova {

// The resource of the picture drawn ahead for `window` at its scale:
// ":/frames/OBJECTNAME-PERCENT.frame".
QString FrameResource(const QWidget& window);

// The file of a picture drawn ahead: the picture's own pixels (32-bit RGB in the machine's
// byte order, row after row), then a line naming everything besides the program and its fonts
// that the picture depends on (the window's size and scale, its style, palette and font, the
// screen's dots per inch and Qt's version). Pixels first, the image is the file's own bytes.
QByteArray FrameFile(QWidget& window, const QImage& picture);

// Begins unpacking the picture drawn ahead for the window named `objectName` at `ratio`, on a
// thread of its own, for FrameDrawnAhead to take.
void UnpackFrameAhead(const QString& objectName, qreal ratio);

// The picture drawn ahead for `window` as it stands now, or a null image where there is none
// at its scale or it was drawn for another style, palette, font or screen.
QImage FrameDrawnAhead(QWidget& window);

}  // namespace zentrova
