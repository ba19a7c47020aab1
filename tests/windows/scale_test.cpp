// The windows at the desktop's scale (the windows_at_scale tests run these at
// 1.25, 1.5, 1.75 and 2): bordered pictures keep all four edges.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

#include "about_window.h"
#include "picture_box.h"
#include "window_fixture.h"

namespace zentrova {
namespace {

using testing::Child;

const QColor kBorder(0x40, 0x40, 0x40);

bool IsBorder(QColor colour) {
    return std::abs(colour.red() - kBorder.red()) <= 16 && std::abs(colour.green() - kBorder.green()) <= 16 &&
           std::abs(colour.blue() - kBorder.blue()) <= 16;
}

// Each of the picture's four edges, in a grab of its window, has a border
// pixel at every step along it, on one of the screen rows (or columns) the
// edge runs through.
void ExpectWholeBorder(QWidget& window, const char* name) {
    SCOPED_TRACE(name);
    QWidget* picture = Child(window, name);
    ASSERT_NE(picture, nullptr);
    const QPixmap grab = window.grab();
    const QImage image = grab.toImage();
    const qreal ratio = grab.devicePixelRatio();
    EXPECT_DOUBLE_EQ(ratio, window.devicePixelRatioF());
    const QRectF box(QPointF(picture->mapTo(&window, QPoint(0, 0))) * ratio, QSizeF(picture->size()) * ratio);
    const int left = static_cast<int>(std::floor(box.left())), top = static_cast<int>(std::floor(box.top()));
    const int right = static_cast<int>(std::ceil(box.right())) - 1,
              bottom = static_cast<int>(std::ceil(box.bottom())) - 1;
    const auto anyBorder = [&](std::initializer_list<QPoint> pixels) {
        return std::any_of(pixels.begin(), pixels.end(), [&](QPoint p) { return IsBorder(image.pixelColor(p)); });
    };
    int gaps[4] = {0, 0, 0, 0};  // top, bottom, left, right
    for (int x = left + 2; x <= right - 2; ++x) {
        if (!anyBorder({{x, top}, {x, top + 1}})) ++gaps[0];
        if (!anyBorder({{x, bottom}, {x, bottom - 1}})) ++gaps[1];
    }
    for (int y = top + 2; y <= bottom - 2; ++y) {
        if (!anyBorder({{left, y}, {left + 1, y}})) ++gaps[2];
        if (!anyBorder({{right, y}, {right - 1, y}})) ++gaps[3];
    }
    EXPECT_EQ(gaps[0], 0) << "top edge";
    EXPECT_EQ(gaps[1], 0) << "bottom edge";
    EXPECT_EQ(gaps[2], 0) << "left edge";
    EXPECT_EQ(gaps[3], 0) << "right edge";
}

using AtScale = testing::MainWindowFixture;

TEST_F(AtScale, BorderedPicturesKeepAllFourEdges) {
    open({"at"}, {"attack"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ExpectWholeBorder(*window, "Image5");
    ExpectWholeBorder(*window, "Image1");
    About about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    ExpectWholeBorder(about, "Image1");
}

}  // namespace
}  // namespace zentrova
