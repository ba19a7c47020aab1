// The start-up window against its layout table.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>

#include "product.h"
#include "tests/support/window_fixture.h"
#include "windows/start_window.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/looks.h"
#include "windows/widgets/shape.h"
#include "windows/widgets/twips.h"

namespace zentrova {
namespace {

using testing::Child;

// A control's object name with its place in twips. The test converts each row through TwipsRect,
// so no row holds pixels.
struct StartRow {
    const char* name;
    // Relative to the window, and free to run past its edges: Shape2 starts at -120 and ends at
    // 5160 + 3735 = 8895, beyond the window's width of 8715.
    int left, top, width, height;
};

// Front to back, as the layout lists them.
const std::vector<StartRow> kStartLayout{
    {"Command2", 7200, 5280, 1095, 375}, {"Command1", 7200, 4800, 1095, 375}, {"Image1", 0, 0, 5250, 4455},
    {"Shape3", 225, 4560, 8310, 1215},   {"Image2", 6000, 960, 1950, 1950},   {"Label4", 5880, 3405, 2175, 255},
    {"Label1", 6000, 3000, 2055, 375},   {"Shape1", 5760, 480, 2535, 3495},   {"Shape2", 5160, -120, 3735, 4590},
};

// Qt keeps children() in stacking order with the topmost last, so walking it backwards gives front
// to back. The order is compared as one list, which also fails on a widget the table lacks.
TEST(StartWindow, EveryControlStandsWhereTheTableSaysFrontToBack) {
    Start start;
    QStringList frontToBack;
    const QObjectList children = start.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Children that are not widgets have no place in the stacking order.
        if ((*child)->isWidgetType()) frontToBack << (*child)->objectName();
    }
    QStringList expected;
    for (const StartRow& row : kStartLayout) {
        expected << row.name;
        EXPECT_EQ(Child(start, row.name)->geometry(), TwipsRect(row.left, row.top, row.width, row.height)) << row.name;
    }
    EXPECT_EQ(frontToBack, expected);
    EXPECT_EQ(start.size(), TwipsSize(8715, 5940));
}

TEST(StartWindow, TextsColoursAndFonts) {
    Start start;
    EXPECT_EQ(Child<QAbstractButton>(start, "Command1")->text(), "START");
    EXPECT_EQ(Child<QAbstractButton>(start, "Command2")->text(), "CANCEL");
    EXPECT_EQ(Child<QLabel>(start, "Label1")->text(), "Ostervale Educational Software for Kids");
    EXPECT_EQ(Child<QLabel>(start, "Label4")->text(), kHomePage);
    EXPECT_TRUE(Child<QLabel>(start, "Label1")->font().bold());
    // QFontInfo reports the family the system really matched, where QFont would repeat the one
    // asked for.
    EXPECT_EQ(QFontInfo(Child(start, "Label4")->font()).family(), FreeFaceFor(LayoutFace::MsSansSerif).family);
    EXPECT_EQ(start.palette().color(QPalette::Window), Rgb(0x6D88BA));
    EXPECT_EQ(Child<Shape>(start, "Shape2")->borderWidth(), 0);
    EXPECT_EQ(Child<Shape>(start, "Shape1")->fill(), Rgb(0xF1F3F8));
    EXPECT_EQ(Child<Shape>(start, "Shape3")->fill(), Rgb(0xE0E0E0));
    const QImage shot = start.grab().toImage();
    // This point is right of and below Shape3, which ends at 225 + 8310 = 8535 and 4560 + 1215 =
    // 5775, so no control of the table covers it.
    EXPECT_EQ(shot.pixelColor(Twips(8600), Twips(5880)), Rgb(0x6D88BA));  // the window's own background
    EXPECT_FALSE(start.windowIcon().isNull());
}

TEST(StartWindow, FramelessCentredOutOfTheTaskbarWithStartFocused) {
    Start start;
    const Qt::WindowFlags flags = start.windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    // The mask drops the hint bits. Equality is needed because Qt::Tool shares bits with
    // Qt::Dialog and Qt::Popup, so a plain bit test would pass for those too.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);  // tool windows stay out of the taskbar
    start.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    // availableGeometry leaves out panels and taskbars, so its centre can differ from the whole
    // screen's.
    EXPECT_EQ(start.geometry().center(), start.screen()->availableGeometry().center());
    EXPECT_EQ(QApplication::focusWidget(), Child(start, "Command1"));
    EXPECT_EQ(Child(start, "Command1")->nextInFocusChain(), Child(start, "Command2"));
    for (auto* button : start.findChildren<QPushButton*>()) EXPECT_FALSE(button->isDefault());
}

TEST(StartWindow, ScreenReadersSeeAWindowNamedZentrova) {
    Start start;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&start);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Zentrova");
}

}  // namespace
}  // namespace zentrova
