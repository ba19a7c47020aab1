// The pictures drawn when the game was built: each is the one its SVG gives, the windows
// open at every scale the tests run at (1 to 2) without drawing an SVG, and a box of a size
// that was not drawn ahead still shows its picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QResource>
#include <QTest>

#include "tests/support/different_pixels.h"
#include "tests/support/window_fixture.h"
#include "windows/about_window.h"
#include "windows/ahead/svg_drawing.h"
#include "windows/start_window.h"
#include "windows/widgets/picture_box.h"

namespace zentrova {
namespace {

// A size no box of the windows has: drawn from its SVG, not ahead.
constexpr Picture kOddBooks{":/pictures/books.svg", QSize(77, 53)};

TEST(DrawnPictures, EachIsItsSvgDrawnAtItsSize) {
    const QStringList drawn = QDir(":/pictures/drawn").entryList();
    ASSERT_FALSE(drawn.isEmpty());
    const QRegularExpression name(R"(^([a-z_]+)-(\d+)x(\d+)\.argb32$)");
    for (const QString& file : drawn) {
        SCOPED_TRACE(file.toStdString());
        const QRegularExpressionMatch parts = name.match(file);
        ASSERT_TRUE(parts.hasMatch());
        const QSize pixels(parts.captured(2).toInt(), parts.captured(3).toInt());
        QSvgRenderer svg(":/pictures/" + parts.captured(1) + ".svg");
        ASSERT_TRUE(svg.isValid());
        const QImage expected = DrawSvg(svg, pixels);
        const QByteArray stored = QResource(":/pictures/drawn/" + file).uncompressedData();
        ASSERT_EQ(stored.size(), expected.sizeInBytes());
        EXPECT_EQ(QImage(reinterpret_cast<const uchar*>(stored.constData()), pixels.width(), pixels.height(),
                         QImage::Format_ARGB32_Premultiplied),
                  expected);
        EXPECT_EQ(DrawPicture(":/pictures/" + parts.captured(1) + ".svg", pixels), expected);
    }
}

using AtScale = testing::MainWindowFixture;

TEST_F(AtScale, TheWindowsOpenWithoutDrawingAnySvg) {
    // Pictures drawn by earlier tests would be taken from the shared store.
    QPixmapCache::clear();
    const int before = SvgDrawingCount();
    Start start;
    start.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    open({"at"}, {"attack"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    About about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(SvgDrawingCount() - before, 0) << "at a scale of " << start.devicePixelRatioF();
}

TEST(PictureBoxes, OfASizeNotDrawnAheadDrawTheirSvg) {
    QPixmapCache::clear();
    const int before = SvgDrawingCount();
    QWidget window;
    window.resize(120, 80);
    auto* box = new PictureBox(kOddBooks, PictureBox::Fit::NaturalSize, false, &window);
    box->setGeometry(0, 0, 120, 80);
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(SvgDrawingCount() - before, 1);
    QImage blank(shown.size(), shown.format());
    blank.setDevicePixelRatio(shown.devicePixelRatio());
    blank.fill(window.palette().color(QPalette::Window));
    EXPECT_NE(shown, blank) << "the picture is not there";
}

TEST(PictureBoxes, TakeThePictureUnpackedAheadInsteadOfDrawingItAgain) {
    QPixmapCache::clear();
    QWidget plain;
    plain.resize(120, 80);
    auto* drawnHere = new PictureBox(kOddBooks, PictureBox::Fit::NaturalSize, false, &plain);
    drawnHere->setGeometry(0, 0, 120, 80);
    const QImage expected = plain.grab().toImage();

    QPixmapCache::clear();
    const int before = SvgDrawingCount();
    PictureBox::UnpackAhead(kOddBooks, plain.devicePixelRatioF());
    QWidget window;
    window.resize(120, 80);
    auto* box = new PictureBox(kOddBooks, PictureBox::Fit::NaturalSize, false, &window);
    box->setGeometry(0, 0, 120, 80);
    EXPECT_EQ(window.grab().toImage(), expected);
    EXPECT_EQ(SvgDrawingCount() - before, 1) << "drawn once, ahead";
}

// The part of a picture that is not `background`, in pixels.
QRect Inked(const QImage& picture, QRgb background) {
    QRect inked;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != background) inked |= QRect(x, y, 1, 1);
        }
    }
    return inked;
}

// A picture smaller than its box stands in the box's middle, at its own size.
TEST(PictureBoxes, ShowTheirPictureCentredAtItsSize) {
    QWidget window;
    window.resize(120, 80);
    window.setAutoFillBackground(true);
    QPalette background = window.palette();
    background.setColor(QPalette::Window, Qt::white);
    window.setPalette(background);
    auto* box = new PictureBox(kOddBooks, PictureBox::Fit::NaturalSize, false, &window);
    box->setGeometry(0, 0, 120, 80);
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    QImage alone((QSizeF(kOddBooks.size) * ratio).toSize(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter(&alone).drawImage(0, 0, DrawPicture(kOddBooks.resource, alone.size()));
    const QRect inkedAlone = Inked(alone, QColor(Qt::white).rgb());
    const QRect inkedShown = Inked(shown, QColor(Qt::white).rgb());
    ASSERT_FALSE(inkedAlone.isEmpty());
    EXPECT_EQ(inkedShown.size(), inkedAlone.size());
    const QPoint at = inkedShown.topLeft() - inkedAlone.topLeft();
    EXPECT_NEAR(at.x(), (120 - 77) / 2.0 * ratio, 1.0);
    EXPECT_NEAR(at.y(), (80 - 53) / 2.0 * ratio, 1.0);
}

}  // namespace
}  // namespace zentrova
