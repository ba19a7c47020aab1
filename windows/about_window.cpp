// The About window: its layout, the link's own pointing-hand cursor, and the link's click.
#include "windows/about_window.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

#include "product.h"
#include "windows/ahead/svg_drawing.h"
#include "windows/reader/accessibility.h"
#include "windows/reader/reader_texts.h"
#include "windows/widgets/keyboard.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/looks.h"
#include "windows/widgets/picture_box.h"
#include "windows/widgets/twips.h"
#include "windows/widgets/window_icon.h"

namespace zentrova {
namespace {

constexpr int kInnerWidth = 5295;
constexpr int kInnerHeight = 4590;
constexpr bool kBordered = true;

// The link's pointer: the game's own hand picture, sharp at the screen's density.
QCursor HandCursor(qreal ratio) {
    return QCursor(DrawPixmap(pictures::kHandCursor.resource, pictures::kHandCursor.size, ratio), 10,
                   2);  // the finger tip
}

// The link keeps its blue of the layout, which a dark desktop theme's window
// colour would swallow, so the whole window keeps the light grey of Qt's own
// light palette in every theme (its texts black, derived from it).
QPalette LightPalette() { return QPalette(Rgb(0xEFEFEF)); }

}  // namespace

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
    } else {
        QLabel::mousePressEvent(event);
    }
}

// A click is a press and a release on the label, as with a button.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked();
    } else {
        QLabel::mouseReleaseEvent(event);
    }
}

About::About()
    : QWidget(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    InstallAccessibility();
    setObjectName("About");
    setWindowTitle("  About " + kProductName + " " + kVersion);
    setWindowIcon(WindowIcon(pictures::kNotebook.resource));
    setFont(DefaultFont());
    setPalette(LightPalette());
    setAutoFillBackground(true);
    setFixedSize(TwipsSize(kInnerWidth, kInnerHeight));

    // Created from back to front: a later sibling covers an earlier one.
    Place("Image1", TwipsRect(240, 240, 4785, 1380),
          new PictureBox(pictures::kBanner, PictureBox::Fit::NaturalSize, kBordered, this));
    auto* frame1 = Place("Frame1", TwipsRect(240, 1680, 4815, 2655), new QGroupBox("About", this));
    auto* label1 = Place("Label1", TwipsRect(720, 360, 3375, 495),
                         new QLabel(kProductName + " " + kVersion + " " + kMakerNotice, frame1));
    label1->setWordWrap(true);
    auto* label4 = Place("Label4", TwipsRect(1320, 840, 2055, 255), new LinkLabel(kHomePage, frame1));
    ApplyLabelLook(
        label4,
        {.background = std::nullopt, .text = Rgb(0x0000C0), .border = false, .centred = true, .font = DefaultFont()});
    label4->setCursor(HandCursor(devicePixelRatioF()));
    label4->setAccessibleName("Home page " + kHomePage);
    // Each click asks the default browser again; the game neither waits nor reports.
    connect(label4, &LinkLabel::clicked, this, [] { QDesktopServices::openUrl(QUrl(kHomePage)); });
    auto* command1 = Place("Command1", TwipsRect(3600, 2055, 975, 375), new QPushButton("Close", frame1));
    connect(command1, &QPushButton::clicked, this, &QWidget::close);
    // Close has the focus when About comes up: a reader hears the window's text as its description.
    command1->setAccessibleDescription(AboutText(label1->text(), kHomePage));
    command1->setFocus();
    // Escape closes the window, as on the desktop's other small windows.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    PressButtonsWithReturn(*this);
}

}  // namespace zentrova
