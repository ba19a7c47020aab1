// The About window: its layout table, opening it from Main, and the home-page link.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "product.h"
#include "tests/support/window_fixture.h"
#include "windows/about_window.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/looks.h"
#include "windows/widgets/twips.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::MainWindowFixture;

// Checks the About window first by itself, then as Main opens it, then through its link. The
// layout tests build an About directly and find its controls by object name, comparing them with a
// table in twips. The tests from Main trigger the menu's action and look for About among the
// application's top-level windows, which shows whether one window is reused. The link test puts a
// recorder in place of the browser before it clicks.
struct AboutRow {
    const char* name;
    const char* parent;
    int left, top, width, height;  // twips
};

// Front to back, as the layout lists them.
const std::vector<AboutRow> kAboutLayout{
    {"Frame1", "About", 240, 1680, 4815, 2655}, {"Command1", "Frame1", 3600, 2055, 975, 375},
    {"Label4", "Frame1", 1320, 840, 2055, 255}, {"Label1", "Frame1", 720, 360, 3375, 495},
    {"Image1", "About", 240, 240, 4785, 1380},
};

// Qt keeps children in stacking order with the front one last, so the list is walked backwards.
// Children that are not widgets, such as actions or layouts, have no place in the stack and are
// left out.
QStringList FrontToBack(const QObject& parent) {
    QStringList names;
    const QObjectList children = parent.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->isWidgetType()) names << (*child)->objectName();
    }
    return names;
}

// Hidden windows are listed too; the tests below rely on this to find an About that has been
// closed.
QList<About*> AboutWindows() { return testing::TopLevels<About>(); }

TEST(AboutLayout, EveryControlStandsWhereTheTableSaysFrontToBack) {
    About about;
    for (const AboutRow& row : kAboutLayout) {
        SCOPED_TRACE(row.name);
        QWidget* widget = Child(about, row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), row.parent);
        // Geometry is relative to the parent, so the rows inside Frame1 count from the frame's
        // corner and not from the window's.
        EXPECT_EQ(widget->geometry(), TwipsRect(row.left, row.top, row.width, row.height));
    }
    // The parentheses keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ(FrontToBack(about), (QStringList{"Frame1", "Image1"}));
    EXPECT_EQ(FrontToBack(*Child(about, "Frame1")), (QStringList{"Command1", "Label4", "Label1"}));
    EXPECT_EQ(about.size(), TwipsSize(5295, 4590));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
}

TEST(AboutLayout, TitleBorderTextsAndFonts) {
    About about;
    EXPECT_EQ(about.windowTitle(), "  About Zentrova 2.0");
    const Qt::WindowFlags flags = about.windowFlags();
    // The window type is a value in the low bits, not a flag of its own, so it is masked out
    // before it is compared.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);  // a window of its own, in the taskbar
    EXPECT_EQ(about.parentWidget(), nullptr);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about.windowIcon().isNull());
    // QIcon has no comparison of its own, so both icons are drawn at the same size and their
    // pixels compared.
    EXPECT_EQ(about.windowIcon().pixmap(32).toImage(), QIcon(":/pictures/notebook.svg").pixmap(32).toImage());

    EXPECT_EQ(Child<QGroupBox>(about, "Frame1")->title(), "About");
    EXPECT_EQ(Child<QAbstractButton>(about, "Command1")->text(), "Close");
    EXPECT_EQ(Child<QLabel>(about, "Label1")->text(), "Zentrova 2.0 " + kMakerNotice);
    EXPECT_EQ(Child<QLabel>(about, "Label4")->text(), kHomePage);
    EXPECT_EQ(Child<QLabel>(about, "Label4")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // The link is drawn on a transparent ground: its most opaque pixel lies in a letter's stroke.
    const QImage link = Child(about, "Label4")->grab().toImage();
    // Starting from alpha 0, any visible pixel replaces it. If nothing were drawn, the colour
    // would stay transparent black and the check below would fail.
    QColor stroke = Qt::transparent;
    for (int y = 0; y < link.height(); ++y) {
        for (int x = 0; x < link.width(); ++x) {
            if (link.pixelColor(x, y).alpha() > stroke.alpha()) stroke = link.pixelColor(x, y);
        }
    }
    // name() leaves out alpha, so a stroke softened at its edges still compares by colour alone.
    EXPECT_EQ(stroke.name(), Rgb(0x0000C0).name());

    QList<QWidget*> widgets = about.findChildren<QWidget*>();
    // findChildren returns only descendants, so the window itself is added.
    widgets << &about;
    for (QWidget* widget : widgets) {
        // QFontInfo tells the family really used for drawing, where the font itself only tells the
        // one asked for.
        EXPECT_EQ(QFontInfo(widget->font()).family(), FreeFaceFor(LayoutFace::MsSansSerif).family)
            << widget->objectName().toStdString();
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 8.25) << widget->objectName().toStdString();
    }
}

TEST(AboutLayout, TheLinkHasAPointerPictureOfItsOwn) {
    About about;
    const QCursor cursor = Child(about, "Label4")->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);  // not the system's pointing hand
    // The size is taken after dividing by the pixel ratio: a picture of 64 pixels at ratio 2 also
    // counts as 32.
    EXPECT_EQ(cursor.pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    EXPECT_EQ(cursor.hotSpot(), QPoint(10, 2));
}

TEST(AboutLayout, OnlyCloseTakesTheFocusAndEscapeClosesTheWindow) {
    About about;
    about.show();
    // There is no focus widget until the window is active, so the checks of the focus must wait
    // for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    QWidget* close = Child(about, "Command1");
    EXPECT_EQ(QApplication::focusWidget(), close);
    for (QWidget* widget : about.findChildren<QWidget*>()) {
        if (widget != close) {
            EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus) << widget->objectName().toStdString();
        }
    }
    EXPECT_FALSE(Child<QPushButton>(about, "Command1")->isDefault());
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    // Escape, as on the desktop's other small windows; Close keeps the focus it had.
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    // The key goes to the focused button, as a real one would, and must reach the window from
    // there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

// A reader that comes to Close with the window hears what the window shows.
TEST(AboutLayout, CloseTellsAReaderTheVersionNoticeAndHomePage) {
    About about;
    // Qt keeps the interface and frees it, so the test must not delete it.
    QAccessibleInterface* close = QAccessible::queryAccessibleInterface(Child(about, "Command1"));
    ASSERT_NE(close, nullptr);
    const QString description = close->text(QAccessible::Description);
    EXPECT_TRUE(description.startsWith(Child<QLabel>(about, "Label1")->text())) << description.toStdString();
    EXPECT_TRUE(description.endsWith("Home page " + kHomePage)) << description.toStdString();
}

class AboutFromMain : public MainWindowFixture {
protected:
    void SetUp() override {
        open({"at"}, {"attack"});
        window->show();
    }
    // Triggers the action by its object name, without opening the menu that holds it.
    void chooseAbout() { window->findChild<QAction*>("About1")->trigger(); }
};

TEST_F(AboutFromMain, OneWindowNotModalBroughtForwardAgain) {
    chooseAbout();
    ASSERT_EQ(AboutWindows().size(), 1);
    About* about = AboutWindows().first();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window->isEnabled());

    chooseAbout();
    // Comparing the pointer, and not just the count, shows that the same window came forward and
    // not a new one in its place.
    EXPECT_EQ(AboutWindows(), QList<About*>{about});

    QTest::mouseClick(Child(*about, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
    chooseAbout();
    // Closing only hides About: the same object is still there and is shown again.
    EXPECT_EQ(AboutWindows(), QList<About*>{about});
    EXPECT_TRUE(about->isVisible());
}

TEST_F(AboutFromMain, ClosingMainClosesAbout) {
    chooseAbout();
    ASSERT_EQ(AboutWindows().size(), 1);
    window->close();
    EXPECT_FALSE(AboutWindows().first()->isVisible());
    // Closing Main hides About but leaves it in existence; it must be gone once Main is destroyed.
    window.reset();
    EXPECT_TRUE(AboutWindows().isEmpty());
}

// Catches the requests to open an address, in place of the default browser.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    UrlRecorder() {
        // Qt calls the handler by its name in the meta-object, so this string must match the
        // method below, which has to stay invokable.
        for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override {
        // Handlers are set for the whole process, so they are taken back before this object goes;
        // later links would otherwise still be directed to it.
        for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }

    QList<QUrl> opened;
};

TEST(AboutLink, EveryClickAsksForTheHomePageAgain) {
    UrlRecorder recorder;
    About about;
    about.show();
    QWidget* link = Child(about, "Label4");
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl(kHomePage)});
    QTest::mouseClick(link, Qt::LeftButton);
    // The address is recorded twice, so a link that went dead after its first use would fail here.
    EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl(kHomePage), QUrl(kHomePage)}));
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_EQ(recorder.opened.size(), 2) << "only the left button follows the link";
}

}  // namespace
}  // namespace zentrova

#include "about_window_test.moc"
