// Drawing the game's SVG pictures into images, or taking the ones drawn when the game was built.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QSvgRenderer>

namespace zentrova {

// `renderer`'s picture drawn over the whole of a transparent image of `pixels`, smoothed.
// Every picture of the game is drawn by this, at build time as at run time, so that a
// picture drawn ahead is the one its SVG gives.
QImage DrawSvg(QSvgRenderer& renderer, QSize pixels);

// The picture `resource` (":/pictures/NAME.svg") at `pixels`, ready to paint: the one drawn
// when the game was built (":/pictures/drawn/NAME-WIDTHxHEIGHT.argb32", the image's own
// pixels) where there is one at that size, else drawn from the SVG now. A null image where
// there is no picture.
QImage DrawPicture(const QString& resource, QSize pixels);

// The picture `resource` for a box of `size` device-independent pixels at the screen's pixel
// `ratio`: DrawPicture at the box's size in device pixels, as a pixmap of that ratio. A null
// pixmap where there is no picture.
QPixmap DrawPixmap(const QString& resource, QSize size, qreal ratio);

// How many pictures this process has drawn from SVG so far.
int SvgDrawingCount();

}  // namespace zentrova
