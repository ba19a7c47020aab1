// The windows at the desktop's scale (the windows_at_scale tests run these at
// 1.25, 1.5, 1.75 and 2): bordered pictures keep all four edges, and the
// score and the time show every value in full.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLineEdit>

#include "tests/support/window_fixture.h"
#include "windows/about_window.h"
#include "windows/widgets/fitted_caption.h"
#include "windows/widgets/picture_box.h"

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

// The caption of `label` stands whole inside its border: it is no wider than
// the label's inside, and no stroke touches the inside's first or last column.
void ExpectWhole(QLabel& label, QColor ground) {
    SCOPED_TRACE(label.text().toStdString());
    EXPECT_LE(QFontMetricsF(label.font(), &label).horizontalAdvance(label.text()), label.contentsRect().width());
    const QPixmap grab = label.grab();
    const QImage image = grab.toImage();
    const qreal ratio = grab.devicePixelRatio();
    const QRect inside = label.contentsRect();
    const int left = static_cast<int>(std::ceil(inside.left() * ratio)) + 1;
    const int right = static_cast<int>(std::floor((inside.right() + 1) * ratio)) - 2;
    const int top = static_cast<int>(std::ceil(inside.top() * ratio)) + 1;
    const int bottom = static_cast<int>(std::floor((inside.bottom() + 1) * ratio)) - 2;
    const auto ink = [&](int x) {
        for (int y = top; y <= bottom; ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - ground.red()) + std::abs(pixel.green() - ground.green()) +
                    std::abs(pixel.blue() - ground.blue()) >
                96) {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(ink(left)) << "cut at the left";
    EXPECT_FALSE(ink(right)) << "cut at the right";
    int inked = 0;
    for (int x = left; x <= right; ++x) inked += ink(x) ? 1 : 0;
    EXPECT_GT(inked, 0) << "nothing drawn";
}

TEST_F(AtScale, EveryScoreAndTimeShowsInFull) {
    open({"at"}, {"attack"});
    window->show();
    auto* score = Child<QLabel>(*window, "Label1");
    auto* time = Child<QLabel>(*window, "Label3");
    const QFont scoreFont = score->font();
    for (const char* value : {"0", "2500", "99999", "1002500", "2147483647"}) {
        ShowFitted(*score, value);
        ExpectWhole(*score, QColor(0xFF, 0x80, 0x00));
    }
    ShowFitted(*score, "2500");
    EXPECT_EQ(score->font(), scoreFont) << "a caption that fits keeps the layout's size";
    for (const char* value : {"120", "0", "2147483647"}) {
        ShowFitted(*time, value);
        ExpectWhole(*time, QColor(0x00, 0x00, 0x80));
    }
}

// Each answer, the last seconds and the end stand whole on the message line.
TEST_F(AtScale, EveryMessageShowsInFull) {
    open({"at", "cat", "ant", "tan", "actor"}, {"cantor"});
    window->show();
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    testing::Tick(*window, "Timer2");
    auto* entry = Child<QLineEdit>(*window, "Text1");
    auto* enter = Child<QAbstractButton>(*window, "Command3");
    auto* message = Child<QLabel>(*window, "RoundMessage");
    const QColor ground(0xFF, 0xFF, 0xC0);
    // Found, found before, not in the round, and the last word, with every word found.
    for (const char* word : {"cat", "cat", "rantoc", "at", "ant", "tan", "actor"}) {
        entry->setText(word);
        enter->click();
        ExpectWhole(*message, ground);
    }
    EXPECT_TRUE(message->text().endsWith("You found every word!"));
    while (window->game()->TimeLeft() > 10) testing::Tick(*window, "Timer1");
    ExpectWhole(*message, ground);
    while (window->game()->TimeLeft() > 0) testing::Tick(*window, "Timer1");
    EXPECT_TRUE(message->text().startsWith("Time is up."));
    ExpectWhole(*message, ground);
}

// A word scores once, so a round's score is the sum of its slots: fourteen
// six-letter words reach five digits.
TEST_F(AtScale, TheHighestScoreOfARoundShowsInFull) {
    const std::vector<std::string> sixes{"abcdef", "abcdfe", "abcedf", "abcefd", "abcfde", "abcfed", "abdcef",
                                         "abdcfe", "abdecf", "abdefc", "abdfce", "abdfec", "abecdf", "abecfd"};
    open(sixes, {"abcdef"});
    window->show();
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    testing::Tick(*window, "Timer2");
    auto* entry = Child<QLineEdit>(*window, "Text1");
    auto* enter = Child<QAbstractButton>(*window, "Command3");
    for (const std::string& word : sixes) {
        entry->setText(QString::fromStdString(word));
        enter->click();
    }
    auto* score = Child<QLabel>(*window, "Label1");
    EXPECT_EQ(score->text(), "35000");
    ExpectWhole(*score, QColor(0xFF, 0x80, 0x00));
}

}  // namespace
}  // namespace zentrova
