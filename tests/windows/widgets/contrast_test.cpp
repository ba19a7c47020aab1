// Every text of every window, read back from the drawn pixels, under a light
// and two dark desktop palettes and the desktop's own: 4.5:1 at least, except
// where the layout gives a text both its colours, which then come out as
// given whatever the palette. Each figure is recorded as a property of its
// test (--gtest_output=xml lists them).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>

#include <optional>
#include <tuple>
#include <utility>

#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture.h"
#include "tests/windows/widgets/text_contrast.h"
#include "windows/about_window.h"
#include "windows/help/help_gateway.h"
#include "windows/help/help_viewer.h"
#include "windows/start_window.h"
#include "windows/widgets/looks.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::ReadTextColours;
using testing::TextColours;
using testing::ThemePalette;

constexpr double kLeastContrast = 4.5;

// The text and ground colours where the layout gives both: they must come out
// as given, whatever the palette.
struct LayoutColours {
    // Both colours are 0xRRGGBB, as Rgb() takes them.
    unsigned text;
    unsigned ground;
};

// One text to judge: where it stands in a grab, and by which rule. Texts from the same grab share
// the pixels, since QImage copies are shared until written to.
struct Text {
    // Goes into the key of the recorded property, where a repeated key overwrites the earlier
    // figure. Callers therefore prefix it with the window and its state.
    QString what;
    QImage image;
    QRect area;  // in the image
    // Empty means the colours may follow the palette and are held to kLeastContrast instead.
    std::optional<LayoutColours> layout;
};

// The area of `widget` in a grab of `window`, less `inset` pixels all round (a border).
QRect AreaIn(const QWidget& window, const QWidget& widget, int inset) {
    // An inset of 2 turns a 100 by 20 widget into the 96 by 16 area inside its border.
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size()).adjusted(inset, inset, -inset, -inset);
}

// Each test runs once per palette. SetUp puts the palette in force, the test body then builds its
// window and collects samples in texts_, and check() judges them all at the end. A window built
// before SetUp's palette would not be a fair sample of it.
class TextContrast : public ::testing::TestWithParam<ThemePalette> {
protected:
    void SetUp() override {
        // Under GTK's dark theme the desktop's palette must be a dark one, or
        // the theme did not take and the light one would be tried again.
        if (GetParam().name == "desktop" && qgetenv("GTK_THEME").contains("dark")) {
            // Lightness runs from 0 to 255, so this asks for the darker half.
            ASSERT_LT(GetParam().palette.color(QPalette::Window).lightness(), 128) << "GTK's dark theme is not in use";
        }
        // The palette must be in place before any window is made. It stays until the fixture is
        // destroyed, after the test body's own windows are gone.
        palette_.emplace(GetParam().palette);
    }

    // Adds the text of each child of `window` that `rows` names, with the
    // inset that keeps its border out, from one grab of the window.
    void addWidgets(QWidget& window,
                    const std::vector<std::tuple<const char*, int, std::optional<LayoutColours>>>& rows,
                    const QString& prefix) {
        // The image is the window as it looks at this moment, so a text that changes with the
        // window's state needs another call after the change.
        const QImage image = window.grab().toImage();
        for (const auto& [name, inset, layout] : rows) {
            QWidget* widget = Child(window, name);
            if (!widget) continue;
            texts_.push_back({prefix + " " + name, image, AreaIn(window, *widget, inset), layout});
        }
    }

    // Call this last: it reads the samples gathered so far, and fails if there are none, so a test
    // that collected nothing cannot pass.
    void check() {
        ASSERT_FALSE(texts_.empty());
        for (const Text& text : texts_) {
            SCOPED_TRACE(text.what.toStdString());
            const TextColours colours = ReadTextColours(text.image, text.area);
            EXPECT_GT(colours.inkPixels, 0) << "no text drawn";
            RecordProperty((GetParam().name + " " + text.what.toStdString()).c_str(),
                           QString("%1 on %2: %3")
                               .arg(colours.text.name(), colours.ground.name())
                               .arg(colours.ratio(), 0, 'f', 2)
                               .toStdString());
            if (text.layout) {
                // The ground covers whole pixels, so it must match exactly. Comparing names
                // compares red, green and blue without alpha.
                EXPECT_EQ(colours.ground.name(), Rgb(text.layout->ground).name());
                // A thin stroke may cover no pixel whole.
                const QColor given = Rgb(text.layout->text);
                // The channel that is furthest off decides. For a given 0x0000C0, a drawn (8, 8,
                // 200) passes and (9, 0, 192) fails.
                EXPECT_LE(std::max({std::abs(colours.text.red() - given.red()),
                                    std::abs(colours.text.green() - given.green()),
                                    std::abs(colours.text.blue() - given.blue())}),
                          8)
                    << colours.text.name().toStdString() << " for " << given.name().toStdString();
            } else {
                EXPECT_GE(colours.ratio(), kLeastContrast)
                    << colours.text.name().toStdString() << " on " << colours.ground.name().toStdString();
            }
        }
    }

    std::optional<testing::ScopedPalette> palette_;
    std::vector<Text> texts_;
};

TEST_P(TextContrast, Start) {
    Start start;
    start.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    // Label4's given pair has a contrast of about 2.7:1, which the general limit would refuse. The
    // two labels are therefore checked for their exact colours, and the buttons for contrast.
    addWidgets(start,
               {{"Label1", 0, LayoutColours{0x4E6F83, 0xF1F3F8}},
                {"Label4", 0, LayoutColours{0x7797BB, 0xF1F3F8}},
                {"Command1", 3, std::nullopt},
                {"Command2", 3, std::nullopt}},
               "Start");
    check();
}

TEST_P(TextContrast, About) {
    About about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    addWidgets(about, {{"Label1", 0, std::nullopt}, {"Label4", 0, std::nullopt}, {"Command1", 4, std::nullopt}},
               "About");
    auto* frame = Child<QGroupBox>(about, "Frame1");
    // The caption is painted by the group box and is no child widget, so its place has to come
    // from the style. QGroupBox's own initStyleOption is protected, hence the option filled in by
    // hand.
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    // The style answers in the frame's coordinates. Adding pos() gives window coordinates as long
    // as the frame is a direct child of the window.
    texts_.push_back({"About Frame1 caption", about.grab().toImage(), title.translated(frame->pos()), std::nullopt});
    check();
}

// Every piece of text of the page in `browser`, scrolled into view one screenful at a time.
void AddPage(QTextBrowser& browser, const QString& page, std::vector<Text>& texts) {
    struct Piece {
        QString what;
        // Viewport position plus scroll value, so the area stays valid wherever the page is
        // scrolled later.
        QRect area;  // in the document
    };
    std::vector<Piece> pieces;
    QScrollBar& scroll = *browser.verticalScrollBar();
    scroll.setValue(0);
    const QTextDocument& document = *browser.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.textList()) {
            // The list item's bullet, drawn left of its first line.
            const QRect first = browser.cursorRect(QTextCursor(block)).translated(0, scroll.value());
            // A strip 14 pixels wide that stops 2 pixels short of the text: with the text at 40 it
            // covers columns 24 to 37.
            pieces.push_back({page + " bullet of \"" + block.text().left(24) + "\"",
                              QRect(first.left() - 16, first.top(), 14, first.height())});
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Blanks draw no ink, and check() would report them as text that is missing.
            if (fragment.text().trimmed().isEmpty()) continue;
            // One piece for each line the fragment stands on.
            QTextCursor cursor(block);
            QRect line;
            // Ends the piece being gathered, if there is one, and starts afresh. Calling it with
            // nothing gathered adds nothing.
            const auto close = [&] {
                if (!line.isEmpty()) pieces.push_back({page + " \"" + fragment.text().left(24) + "\"", line});
                line = QRect();
            };
            // Each character's box is the gap between the cursor before it and the cursor after
            // it; the boxes on one line are united into a single piece.
            for (int position = fragment.position(); position < fragment.position() + fragment.length(); ++position) {
                cursor.setPosition(position);
                const QRect here = browser.cursorRect(cursor).translated(0, scroll.value());
                cursor.setPosition(position + 1);
                const QRect next = browser.cursorRect(cursor).translated(0, scroll.value());
                // The text wraps after this character, so the two cursors stand on different lines
                // and span no box: from 300 on one line to 10 on the next would give a width of
                // -290. The character is left out and the piece closed.
                if (next.top() != here.top()) {
                    close();
                    continue;
                }
                const QRect glyph(here.left(), here.top(), next.left() - here.left(), here.height());
                if (!line.isEmpty() && line.top() != glyph.top()) close();
                line = line.isEmpty() ? glyph : line.united(glyph);
            }
            // The fragment's last line has no wrap after it to close it.
            close();
        }
    }
    // The loop below moves forward through the pieces with a single index, which works only if
    // they are ordered from the top of the page down.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.area.top() < b.area.top(); });
    const int height = browser.viewport()->height();
    std::size_t next = 0;
    while (next < pieces.size()) {
        // Leaves 4 pixels above the piece. The scroll bar clamps the value near the page's end,
        // which is why the real position is read back: a piece at 900 with a maximum of 700
        // appears at 200 in the view.
        scroll.setValue(pieces[next].area.top() - 4);
        const int top = scroll.value();
        const QImage image = browser.viewport()->grab().toImage();
        const std::size_t first = next;
        // Takes the pieces that end inside this view. With a height of 400 and the top at 900, a
        // piece whose last row is 1299 is taken, and one ending at 1300 waits for the next
        // screenful.
        while (next < pieces.size() && pieces[next].area.bottom() < top + height) {
            // A pixel in from each side: the neighbours' glyphs may reach over.
            texts.push_back(
                {pieces[next].what, image, pieces[next].area.translated(0, -top).adjusted(1, 0, -1, 0), std::nullopt});
            ++next;
        }
        // Without this step a piece that never fits would keep the loop on the same index for
        // ever.
        if (next == first) ++next;  // taller than the view: left out
    }
}

TEST_P(TextContrast, HelpPageAndMessage) {
    HelpViewer viewer;
    viewer.showContents(ZENTROVA_HELP_FILE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    AddPage(*viewer.browser(), "page", texts_);
    // Shows that the real page was loaded, since a short message in its place would yield far
    // fewer pieces.
    EXPECT_GT(texts_.size(), 100u);

    testing::TempFolder folder;
    // The folder is empty, so the viewer has no page to show and its message is sampled instead.
    // The samples join those of the page, and one check() covers both.
    viewer.showContents(folder.path() / "missing.html");
    AddPage(*viewer.browser(), "message", texts_);
    check();
}

// Adds a loaded and exposed main window with a known word list. Its members are destroyed before
// those of the base, so the window is gone before the palette is put back.
class MainTextContrast : public TextContrast {
protected:
    void SetUp() override {
        // First, so that the window below is built under the palette being tested.
        TextContrast::SetUp();
        // "cantor" as the only seed takes the order 3 1 6 5 4 2: n c r o t a.
        folder_.write("words", "\r\nat\r\ncat\r\nant\r\ntan\r\nactor\r\n");
        folder_.write("words2", "cantor\r\n");
        folder_.write("accepted", "\r\n");
        // The fixed source makes the letters come out in the same order on every run, which the
        // tests rely on when they press a letter button by its index.
        window_ = std::make_unique<Main>(
            folder_.path(), [](const std::filesystem::path&) {},
            std::make_unique<testing::FixedSource>(std::vector<double>{0.0}));
        ASSERT_FALSE(window_->Load().has_value());
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Declared before the window, so the folder outlives it.
    testing::TempFolder folder_;
    std::unique_ptr<Main> window_;
};

// Walks one round through its states and samples each as it comes: loading, playing with one word
// found, the menus and tool tips, and the end of the time. The order matters, because an earlier
// state cannot be grabbed again.
TEST_P(MainTextContrast, EveryText) {
    Main& window = *window_;
    QTest::mouseClick(Child<QAbstractButton>(window, "Command1"), Qt::LeftButton);
    // Must be grabbed before the Timer2 tick below, which ends the loading and opens the round.
    addWidgets(window, {{"Label11", 0, LayoutColours{0x578F47, 0xF4F2CA}}}, "Main loading:");

    testing::Tick(window, "Timer2");
    QTest::keyClicks(Child(window, "Text1"), "at");
    QTest::mouseClick(Child<QAbstractButton>(window, "Command3"), Qt::LeftButton);     // fills a slot
    QTest::mouseClick(Child<QAbstractButton>(window, "Command2(1)"), Qt::LeftButton);  // c, used up
    testing::Tick(window, "Timer1");
    const QString slot = window.slotLabel(WordColumn{1}, 1)->objectName();
    const QString revealed = window.slotLabel(WordColumn{2}, 1)->objectName();  // "cat", missed
    // The toLatin1() temporaries last until the end of this call, and addWidgets copies each name
    // into a QString, so no pointer is kept beyond its bytes.
    addWidgets(window,
               {{"Label2", 2, LayoutColours{0x0000C0, 0xDFDF95}},
                {"Label10", 2, LayoutColours{0xC04000, 0xDFDF95}},
                {"Label1", 2, LayoutColours{0x0000C0, 0xFF8000}},
                {"Label3", 2, LayoutColours{0xFF0000, 0x000080}},
                {"Text1", 3, LayoutColours{0x0000C0, 0xFFC080}},
                {slot.toLatin1().constData(), 2, LayoutColours{0xC04000, 0x80FF80}},
                {"Command2(0)", 3, std::nullopt},
                {"Command2(1)", 3, std::nullopt},
                {"Command3", 3, std::nullopt},
                {"Command1", 3, std::nullopt}},
               "Main:");

    // The bar is grabbed by itself because actionGeometry answers in the bar's own coordinates.
    const QImage bar = window.menuBar()->grab().toImage();
    for (QAction* action : window.menuBar()->actions()) {
        texts_.push_back(
            {"Main menu bar " + action->text(), bar, window.menuBar()->actionGeometry(action), std::nullopt});
        // Each entry of the menu bar must have a menu, as the pointer is used unchecked.
        QMenu& menu = *action->menu();
        // popup() returns at once, where exec() would hold the test until the menu closed.
        menu.popup(window.mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        const QImage items = menu.grab().toImage();
        for (QAction* item : menu.actions()) {
            texts_.push_back({"Main menu item " + item->text(), items, menu.actionGeometry(item), std::nullopt});
        }
        menu.close();
    }

    for (const char* name : {"Command3", "Command2(0)"}) {
        QWidget* control = Child(window, name);
        QToolTip::showText(control->mapToGlobal(QPoint(4, 4)), control->toolTip(), control);
        QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Qt shows a tool tip in a top-level label of its own with this name. The visibility
            // test passes over one that is already hidden.
            if (widget->objectName() == "qtooltip_label" && widget->isVisible()) tip = widget;
        }
        ASSERT_NE(tip, nullptr);
        texts_.push_back({QString("Main tool tip of ") + name, tip->grab().toImage(),
                          tip->rect().adjusted(2, 2, -2, -2), std::nullopt});
        QToolTip::hideText();
    }

    addWidgets(window, {{"RoundMessage", 2, std::nullopt}}, "Main after a word:");
    // Starts at 1 because Timer1 has ticked once above, which makes kRoundSeconds ticks in all.
    for (int tick = 1; tick < kRoundSeconds; ++tick) testing::Tick(window, "Timer1");
    // The word found keeps the layout's colours to the end, while the missed one, now revealed, is
    // judged by contrast.
    addWidgets(window,
               {{"Command3", 3, std::nullopt},
                {"RoundMessage", 2, std::nullopt},
                {slot.toLatin1().constData(), 2, LayoutColours{0xC04000, 0x80FF80}},
                {revealed.toLatin1().constData(), 2, std::nullopt}},
               "Main after the time is up:");
    check();
}

// The colour seen most often among `pixels` of `image`.
QColor MostFrequent(const QImage& image, const std::vector<QPoint>& pixels) {
    QHash<QRgb, int> counts;
    for (const QPoint& pixel : pixels) ++counts[image.pixel(pixel)];
    QRgb most = 0;
    int best = 0;
    for (auto count = counts.begin(); count != counts.end(); ++count) {
        if (count.value() > best) std::tie(most, best) = std::pair(count.key(), count.value());
    }
    return QColor::fromRgb(most);
}

// The focus mark of each control the keyboard reaches in Main, against the control's
// own face and the ground around it: 3:1 at least against both. The mark is what
// changes when the control takes the focus.
TEST_P(MainTextContrast, FocusMarks) {
    Main& window = *window_;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(Child<QAbstractButton>(window, "Command1"), Qt::LeftButton);
    testing::Tick(window, "Timer2");
    for (const char* name : {"Command2(0)", "Command2(5)", "Text1", "Command3", "Command1"}) {
        SCOPED_TRACE(name);
        QWidget* control = Child(window, name);
        // The focus is parked on another control first, so that the first grab surely lacks the
        // mark. Command3 cannot be parked on itself and uses Command1.
        Child(window, QString(name) == "Command3" ? "Command1" : "Command3")->setFocus();
        const QImage without = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
        const QImage with = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect box(control->mapTo(&window, QPoint(0, 0)), control->size());
        std::vector<QPoint> mark, face, ground;
        // Looks 3 pixels beyond the control, for marks drawn outside it and for the ground: a 100
        // by 30 control is scanned as 106 by 36.
        for (int y = box.top() - 3; y <= box.bottom() + 3; ++y) {
            for (int x = box.left() - 3; x <= box.right() + 3; ++x) {
                const QPoint pixel(x, y);
                if (with.pixel(pixel) != without.pixel(pixel)) {
                    mark.push_back(pixel);
                } else {
                    (box.contains(pixel) ? face : ground).push_back(pixel);
                }
            }
        }
        // A full outline one pixel wide has 2 * (width + height) - 4 pixels. For 60 by 24 that is
        // 164 against a limit of 84, so a mark must cover more than about half of the edge.
        ASSERT_GT(mark.size(), static_cast<std::size_t>(box.width() + box.height())) << "no focus mark round the edge";
        // The commonest colour stands for each group, so caption strokes and blended edge pixels
        // do not count unless they outnumber the rest.
        const QColor markColour = MostFrequent(with, mark), faceColour = MostFrequent(with, face),
                     groundColour = MostFrequent(with, ground);
        RecordProperty((GetParam().name + " focus mark of " + name).c_str(),
                       QString("%1 on %2: %3, beside %4: %5")
                           .arg(markColour.name(), faceColour.name())
                           .arg(testing::ContrastRatio(markColour, faceColour), 0, 'f', 2)
                           .arg(groundColour.name())
                           .arg(testing::ContrastRatio(markColour, groundColour), 0, 'f', 2)
                           .toStdString());
        EXPECT_GE(testing::ContrastRatio(markColour, faceColour), 3.0)
            << markColour.name().toStdString() << " on the face " << faceColour.name().toStdString();
        EXPECT_GE(testing::ContrastRatio(markColour, groundColour), 3.0)
            << markColour.name().toStdString() << " beside " << groundColour.name().toStdString();
    }
}

// GoogleTest builds test names from these, so a palette's name must be unique and hold only
// letters, digits and underscores.
std::string PaletteName(const ::testing::TestParamInfo<ThemePalette>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Palettes, TextContrast, ::testing::ValuesIn(testing::ThemePalettes()), PaletteName);
// A suite of its own: it runs the tests written for MainTextContrast and does not repeat those of
// its base.
INSTANTIATE_TEST_SUITE_P(Palettes, MainTextContrast, ::testing::ValuesIn(testing::ThemePalettes()), PaletteName);

}  // namespace
}  // namespace zentrova
