// The panels behind the controls: filled with their colour, their border inside their box and
// as wide as the layout gives it.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/support/window_fixture.h"
#include "windows/widgets/shape.h"

namespace zentrova {
namespace {

// Grabbing renders the widget without showing it. The result is in device pixels and, as RGB32,
// opaque, so pixels compare equal to plain colours.
QImage Drawn(Shape& shape) { return shape.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(Shapes, ARectangleIsFilledInsideABorderOfItsWidth) {
    struct Case {
        int borderWidth;
    };
    for (const Case row : {Case{1}, Case{3}, Case{4}}) {
        SCOPED_TRACE(row.borderWidth);
        Shape shape(Shape::Kind::Rectangle, Qt::white, Qt::black, row.borderWidth, nullptr);
        shape.resize(40, 30);
        const QImage drawn = Drawn(shape);
        const qreal ratio = drawn.devicePixelRatio();
        // Takes widget coordinates: at a ratio of 2, x = 39 reads column 78 of 80.
        const auto at = [&](int x, int y) { return QColor(drawn.pixel(int(x * ratio), int(y * ratio))); };
        // Every pixel of the border's depth is checked from all four sides: width 3 needs columns
        // 0 to 2 and 37 to 39 black.
        for (int inset = 0; inset < row.borderWidth; ++inset) {
            EXPECT_EQ(at(inset, 15), QColor(Qt::black)) << "left edge, " << inset << " in";
            EXPECT_EQ(at(39 - inset, 15), QColor(Qt::black)) << "right edge, " << inset << " in";
            EXPECT_EQ(at(20, inset), QColor(Qt::black)) << "top edge, " << inset << " in";
            EXPECT_EQ(at(20, 29 - inset), QColor(Qt::black)) << "bottom edge, " << inset << " in";
        }
        // One pixel past the border's inner edge: for width 3 this reads x = 4 and leaves x = 3
        // unchecked.
        EXPECT_EQ(at(row.borderWidth + 1, 15), QColor(Qt::white));
        EXPECT_EQ(at(20, 15), QColor(Qt::white));
    }
}

TEST(Shapes, WithoutABorderAreFilledToTheirEdge) {
    // The border colour differs from the fill, so a line drawn despite width 0 would show in the
    // corner pixel.
    Shape shape(Shape::Kind::Rectangle, Qt::red, Qt::black, 0, nullptr);
    shape.resize(40, 30);
    const QImage drawn = Drawn(shape);
    EXPECT_EQ(QColor(drawn.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(QColor(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), QColor(Qt::red));
}

}  // namespace
}  // namespace zentrova
