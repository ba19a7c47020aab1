// A picture from the game's SVG resources, drawn sharp at the screen's pixel density.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QWidget>

#include "windows/ahead/pictures.h"

namespace zentrova {

class PictureBox : public QWidget {
public:
    enum class Fit { NaturalSize, Stretch };

    // The picture is drawn at its size in pixels, centred in the box; Stretch fills the box
    // instead. `border` draws a single dark line.
    PictureBox(const Picture& picture, Fit fit, bool border, QWidget* parent);

    // Whether its SVG can be read (the pictures are compiled in).
    bool hasPicture() const;

    // Begins to unpack the picture as a box shows it on a screen of `ratio`, on a thread of
    // its own; the first box to paint it takes it from there.
    static void UnpackAhead(const Picture& picture, qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect pictureRect() const;

    QString resource_;
    QSize pictureSize_;
    Fit fit_;
    bool border_;
    QPixmap cache_;  // the picture at its drawn size times the pixel ratio
};

}  // namespace zentrova
