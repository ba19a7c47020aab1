// The main window against its layout table: places, colours, fonts, stacking, menus, focus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <optional>

#include "tests/support/window_fixture.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/looks.h"
#include "windows/widgets/shape.h"
#include "windows/widgets/twips.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::MainWindowFixture;

// Holds the main window's layout as one table and compares the built window with it: parent,
// place, background and font, row by row. The controls are found by object name, places pass
// through TwipsRect and colours through Rgb before they are compared, and backgrounds are read
// from pixels of the painted widget. Further tests cover what the table does not hold, such as
// borders, stacking, texts, menus, focus order and the idle state before a first round. MainLayout
// opens the window with tiny word lists and starts no round.
struct FontSpec {
    LayoutFace face;
    double points;
    bool bold;
};

// One control as it should be. An empty background or font means that the colour and font test
// skips that property.
struct ControlRow {
    const char* name;
    const char* parent;
    // Left and top count from the parent's corner, as QWidget::geometry() does, so a row is right
    // only together with its parent. A twip is a twentieth of a point, 1440 to the inch.
    int left, top, width, height;  // twips
    std::optional<unsigned> background;
    std::optional<FontSpec> font;
};

// These three fonts are shared by several rows; a font used once is written in its row.
constexpr FontSpec kSans825Bold{LayoutFace::MsSansSerif, 8.25, true};
constexpr FontSpec kSlotFont{LayoutFace::Arial, 11.25, true};
constexpr FontSpec kLetterFont{LayoutFace::Arial, 14.25, true};

// The number in brackets is part of the object name and needed for the lookup. The Inner rows also
// fit together by their numbers: Shape3 ends at 5980 + 1620 = 7600, so RoundMessage at 7665 lies
// 65 twips below it, and its right edge, 875 + 10300 = 11175, is also that of Shape1, 7800 + 3375.
const std::vector<ControlRow> kMainLayout{
    {"Command1", "Inner", 8205, 3780, 2565, 1230, 0xC0D9AA, FontSpec{LayoutFace::Impact, 20.25, false}},
    {"Frame2", "Inner", 600, 480, 6495, 5055, 0xF4F2CA, std::nullopt},
    {"Label11", "Frame2", 4200, 4560, 2175, 255, std::nullopt, kSans825Bold},
    {"Label4(0)", "Frame2", 600, 195, 495, 375, 0x80FF80, kSlotFont},
    {"Label5(0)", "Frame2", 1376, 195, 700, 375, 0x80FF80, kSlotFont},
    {"Label6(0)", "Frame2", 2357, 195, 900, 375, 0x80FF80, kSlotFont},
    {"Label7(0)", "Frame2", 3538, 195, 1100, 375, 0x80FF80, kSlotFont},
    {"Label8(0)", "Frame2", 4920, 195, 1305, 375, 0x80FF80, kSlotFont},
    {"Frame1", "Inner", 900, 6015, 5985, 1560, 0x6D88BA, std::nullopt},
    {"Command3", "Frame1", 4320, 840, 1335, 495, 0xFFFFC0, FontSpec{LayoutFace::MsSansSerif, 12, true}},
    {"Text1", "Frame1", 840, 840, 3255, 495, 0xFFC080, FontSpec{LayoutFace::MsSansSerif, 13.5, true}},
    {"Command2(5)", "Frame1", 5070, 240, 615, 495, 0xDCE6EB, kLetterFont},
    {"Command2(4)", "Frame1", 4230, 240, 615, 495, 0xDCE6EB, kLetterFont},
    {"Command2(3)", "Frame1", 3390, 240, 615, 495, 0xDCE6EB, kLetterFont},
    {"Command2(2)", "Frame1", 2550, 240, 615, 495, 0xDCE6EB, kLetterFont},
    {"Command2(1)", "Frame1", 1710, 240, 615, 495, 0xDCE6EB, kLetterFont},
    {"Command2(0)", "Frame1", 870, 240, 615, 495, 0xDCE6EB, kLetterFont},
    {"Image5", "Frame1", 165, 180, 540, 540, std::nullopt, std::nullopt},
    {"Shape2", "Inner", 360, 240, 7095, 5535, 0xF4F2CA, std::nullopt},
    {"Shape4", "Inner", 460, 340, 7095, 5535, 0x666666, std::nullopt},
    {"Shape3", "Inner", 875, 5980, 6050, 1620, 0xDCE6EB, std::nullopt},
    {"Image4", "Inner", 8430, 2205, 480, 480, std::nullopt, std::nullopt},
    {"Image3", "Inner", 8415, 1155, 480, 480, std::nullopt, std::nullopt},
    {"Label2", "Inner", 8265, 2775, 1365, 270, 0xDFDF95, kSans825Bold},
    {"Label1", "Inner", 9810, 2460, 975, 615, 0xFF8000, FontSpec{LayoutFace::ArialBlack, 14.25, false}},
    {"Label3", "Inner", 9810, 1440, 975, 615, 0x000080, FontSpec{LayoutFace::ArialBlack, 15.75, false}},
    {"Label10", "Inner", 8265, 1740, 1365, 270, 0xDFDF95, kSans825Bold},
    {"Image1", "Inner", 8205, 5190, 2610, 1290, std::nullopt, std::nullopt},
    {"Shape1", "Inner", 7800, 630, 3375, 6570, 0xDFDF95, std::nullopt},
    {"Image2", "Inner", 0, 0, 11670, 8100, std::nullopt, std::nullopt},
    // The game's own message line, on the strip of background under the panels.
    {"RoundMessage", "Inner", 875, 7665, 10300, 375, 0xFFFFC0, FontSpec{LayoutFace::Arial, 11.25, true}},
};

// A pixel well inside the control, clear of its border, rounded corners and
// text: a shape's centre, or near another control's bottom right corner.
QColor BackgroundOf(QWidget* widget) {
    // grab() paints the widget with its children but not its siblings, so Shape2 shows its own
    // fill although Frame2 lies over it. The sample point is measured in the image's own pixels,
    // which can differ from the widget's size on a scaled screen.
    const QImage image = widget->grab().toImage();
    if (dynamic_cast<Shape*>(widget)) return image.pixelColor(image.width() / 2, image.height() / 2);
    return image.pixelColor(image.width() - 6, image.height() - 6);
}

class MainLayout : public MainWindowFixture {
protected:
    void SetUp() override { open({"at"}, {"attack"}); }
};

TEST_F(MainLayout, EveryControlStandsWhereTheTableSays) {
    for (const ControlRow& row : kMainLayout) {
        // Names the row in a failure message, since every row runs through the same checks.
        SCOPED_TRACE(row.name);
        QWidget* widget = Child(*window, row.name);
        // Fatal, as the next lines use the pointer; a control that is not found ends the test at
        // that row.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(widget->geometry(), TwipsRect(row.left, row.top, row.width, row.height));
    }
}

TEST_F(MainLayout, ColoursAndFontsAreTheTables) {
    for (const ControlRow& row : kMainLayout) {
        SCOPED_TRACE(row.name);
        QWidget* widget = Child(*window, row.name);
        ASSERT_NE(widget, nullptr);
        if (row.background) {
            EXPECT_EQ(BackgroundOf(widget).name(), Rgb(*row.background).name());
        }
        if (row.font) {
            const QFont expected = LayoutFont(row.font->face, row.font->points, row.font->bold);
            // QFontInfo tells the font really in use, while font() only repeats what was asked
            // for. A face that the system had to replace is therefore noticed here.
            EXPECT_EQ(QFontInfo(widget->font()).family(), FreeFaceFor(row.font->face).family);
            EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), row.font->points);
            EXPECT_EQ(widget->font().weight(), expected.weight());
        }
    }
}

TEST_F(MainLayout, TheShapesBorders) {
    const std::vector<std::tuple<const char*, unsigned, int>> borders{
        {"Shape2", 0xC0C000, 3}, {"Shape4", 0x666666, 1}, {"Shape3", 0xDCE6EB, 1}, {"Shape1", 0x008000, 4}};
    for (const auto& [name, colour, width] : borders) {
        auto* shape = Child<Shape>(*window, name);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->border(), Rgb(colour)) << name;
        EXPECT_EQ(shape->borderWidth(), width) << name;
        const QImage image = shape->grab().toImage();
        // The middle of the top row lies on the border even when it is one pixel wide, and away
        // from rounded corners.
        EXPECT_EQ(image.pixelColor(image.width() / 2, 0), Rgb(colour)) << name;  // the border itself
    }
}

TEST_F(MainLayout, SiblingsStackFromBackToFront) {
    // These are the table's Inner rows read from the bottom up, with RoundMessage placed last, on
    // top of all. A control added to Inner has to go into both lists.
    const QStringList innerBackToFront{"Image2", "Shape1", "Image1",   "Label10",     "Label3", "Label1",
                                       "Label2", "Image3", "Image4",   "Shape3",      "Shape4", "Shape2",
                                       "Frame1", "Frame2", "Command1", "RoundMessage"};
    QStringList actual;
    // Qt keeps child widgets in stacking order: the first is at the back, and raise() moves a
    // widget to the end of the list.
    for (QObject* child : Child(*window, "Inner")->children()) {
        if (child->isWidgetType()) actual << child->objectName();
    }
    EXPECT_EQ(actual, innerBackToFront);
}

// The message line lies on the background alone: it covers no other control, and it
// is hidden until there is something to tell.
TEST_F(MainLayout, TheMessageLineCoversNoControlOfTheLayout) {
    QWidget* message = Child(*window, "RoundMessage");
    ASSERT_NE(message, nullptr);
    // isVisible() is false for every child of a window that is not shown, so it would prove
    // nothing; isHidden() tells that the label itself is hidden.
    EXPECT_TRUE(message->isHidden());
    for (QObject* child : Child(*window, "Inner")->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Image2 is left out because it is the background, 11670 by 8100 twips from the corner,
        // and so lies under the message line.
        if (!widget || widget == message || widget->objectName() == "Image2") continue;
        EXPECT_FALSE(widget->geometry().intersects(message->geometry())) << widget->objectName().toStdString();
    }
    EXPECT_TRUE(Child(*window, "Inner")->rect().contains(message->geometry()));
}

TEST_F(MainLayout, TitleInnerAreaAndFrame) {
    EXPECT_TRUE(window->windowTitle().startsWith("  Zentrova -  "));
    EXPECT_TRUE(window->windowTitle().endsWith(" "));
    EXPECT_EQ(Child(*window, "Inner")->size(), TwipsSize(11715, 8100));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(MainLayout, TextsAndToolTips) {
    EXPECT_EQ(Child<QAbstractButton>(*window, "Command1")->text(), "New  Game");
    EXPECT_EQ(Child<QAbstractButton>(*window, "Command3")->text(), " ENTER ");
    EXPECT_EQ(Child<QWidget>(*window, "Command3")->toolTip(), "Press to Enter Your Word");
    EXPECT_EQ(Child<QLabel>(*window, "Label2")->text(), "YOUR SCORE:");
    EXPECT_EQ(Child<QLabel>(*window, "Label10")->text(), "TIME LEFT:");
    for (int i = 0; i < kLetterCount; ++i) {
        EXPECT_EQ(Child<QWidget>(*window, QString("Command2(%1)").arg(i))->toolTip(), "Letters to Form Words");
    }
    // The mask drops the vertical bits, so only the horizontal alignment is compared. The two
    // captions differ here: Label10 is centred and Label2 stands left.
    EXPECT_EQ(Child<QLabel>(*window, "Label10")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(Child<QLabel>(*window, "Label2")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(MainLayout, MenusWithTheirBlanks) {
    QStringList titles;
    for (QAction* action : window->menuBar()->actions()) titles << action->text();
    // The blanks belong to the titles. The menus below are found by their object names, which have
    // none.
    EXPECT_EQ(titles, (QStringList{"File    ", " Help"}));
    QStringList help;
    for (QAction* action : Child<QMenu>(*window, "Help")->actions()) help << action->text();
    EXPECT_EQ(help, (QStringList{"How to Use", "Ordering Information", "License Agreement", "About"}));
    EXPECT_EQ(Child<QMenu>(*window, "File")->actions().first()->text(), "Exit");
}

TEST_F(MainLayout, ExitClosesTheWindow) {
    window->show();
    // trigger() runs the action directly, so no menu has to be opened.
    window->findChild<QAction*>("Exit")->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainLayout, FocusOrderAndNoDefaultButton) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QStringList order;
    // The walk starts from the control that has the focus once the window is active, so the first
    // name also checks where the focus begins.
    QWidget* widget = QApplication::focusWidget();
    // Nine is the number of controls expected to take the focus: six letters, the entry box, ENTER
    // and New Game. The focus chain is a ring and would otherwise go round again.
    for (int i = 0; i < 9 && widget; ++i, widget = widget->nextInFocusChain()) {
        while (widget && widget->focusPolicy() == Qt::NoFocus) widget = widget->nextInFocusChain();
        if (widget) order << widget->objectName();
    }
    EXPECT_EQ(order, (QStringList{"Command2(0)", "Command2(1)", "Command2(2)", "Command2(3)", "Command2(4)",
                                  "Command2(5)", "Text1", "Command3", "Command1"}));
    for (auto* button : window->findChildren<QPushButton*>()) EXPECT_FALSE(button->isDefault());
}

TEST_F(MainLayout, IdleBeforeTheFirstNewGame) {
    for (int i = 0; i < kLetterCount; ++i) {
        EXPECT_EQ(Child<QAbstractButton>(*window, QString("Command2(%1)").arg(i))->text(), "");
    }
    for (const char* label : {"Label1", "Label3", "Label11"}) EXPECT_EQ(Child<QLabel>(*window, label)->text(), "");
    for (const WordColumn column : kWordColumns) {
        // Element 0 is the column's template and stays hidden. isVisibleTo() asks whether it would
        // show if the window did, so the window need not be shown.
        EXPECT_FALSE(window->slotLabel(column, 0)->isVisibleTo(window.get()));
        // Real slots begin at element 1, and null marks the end of a column, so here there are
        // none yet.
        EXPECT_EQ(window->slotLabel(column, 1), nullptr);
    }
    EXPECT_TRUE(Child<QWidget>(*window, "Command3")->isEnabled());
    EXPECT_FALSE(Child<QTimer>(*window, "Timer1")->isActive());
    EXPECT_FALSE(Child<QTimer>(*window, "Timer2")->isActive());
}

TEST_F(MainLayout, LoadPlaysTheStartSound) {
    // No control has been touched, so the sound comes from opening the window, and it is played
    // once.
    EXPECT_EQ(played, (std::vector<std::filesystem::path>{folder.path() / "audio" / "start.wav"}));
}

}  // namespace
}  // namespace zentrova
