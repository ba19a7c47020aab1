// The start-up window: its layout and its two buttons.
#include "windows/start_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

#include "product.h"
#include "windows/reader/accessibility.h"
#include "windows/widgets/keyboard.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/looks.h"
#include "windows/widgets/picture_box.h"
#include "windows/widgets/shape.h"
#include "windows/widgets/twips.h"
#include "windows/widgets/window_icon.h"
#include "windows/x11/paint_before_map.h"
#include "windows/x11/x11_window_state.h"

namespace zentrova {
namespace {

const char* const kWindowName = "Start";
constexpr bool kBorderless = false;

}  // namespace

Start::Start(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
    InstallAccessibility();
    setObjectName(kWindowName);
    setWindowTitle(kProductName);
    setAccessibleName(kProductName);
    setWindowIcon(WindowIcon(pictures::kBooks.resource));
    setFont(DefaultFont());
    setFixedSize(TwipsSize(8715, 5940));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Rgb(0x6D88BA));
    setPalette(background);

    const QColor windowText = palette().color(QPalette::WindowText);

    // Created from back to front: a later sibling covers an earlier one.
    Place("Shape2", TwipsRect(5160, -120, 3735, 4590),
          new Shape(Shape::Kind::Rectangle, Rgb(0xDFDF95), Rgb(0xDFDF95), 0, this));
    Place("Shape1", TwipsRect(5760, 480, 2535, 3495),
          new Shape(Shape::Kind::RoundedRectangle, Rgb(0xF1F3F8), windowText, 1, this));
    Place("Label1", TwipsRect(6000, 3000, 2055, 375),
          MakeLabel(this,
                    {.background = std::nullopt,
                     .text = Rgb(0x4E6F83),
                     .border = false,
                     .centred = true,
                     .font = LayoutFont(LayoutFace::MsSansSerif, 8.25, true)},
                    kMakerName));
    Place("Label4", TwipsRect(5880, 3405, 2175, 255),
          MakeLabel(this,
                    {.background = std::nullopt,
                     .text = Rgb(0x7797BB),
                     .border = false,
                     .centred = true,
                     .font = DefaultFont()},
                    kHomePage));
    Place("Image2", TwipsRect(6000, 960, 1950, 1950),
          new PictureBox(pictures::kGraduatesBadge, PictureBox::Fit::NaturalSize, kBorderless, this));
    Place("Shape3", TwipsRect(225, 4560, 8310, 1215),
          new Shape(Shape::Kind::RoundedRectangle, Rgb(0xE0E0E0), windowText, 1, this));
    Place("Image1", TwipsRect(0, 0, 5250, 4455),
          new PictureBox(pictures::kStartPicture, PictureBox::Fit::NaturalSize, kBorderless, this));
    Command1_ = Place("Command1", TwipsRect(7200, 4800, 1095, 375),
                      MakeGraphicalButton(this, Rgb(0xE0E0E0), DefaultFont(), "START"));
    connect(Command1_, &QPushButton::clicked, this, [this] {
        starting_ = true;
        close();
        emit startChosen();
    });
    Command2_ = Place("Command2", TwipsRect(7200, 5280, 1095, 375),
                      MakeGraphicalButton(this, Rgb(0xE0E0E0), DefaultFont(), "CANCEL"));
    connect(Command2_, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(Command1_, Command2_);
    PressButtonsWithReturn(*this);
}

std::jthread Start::BeginAhead() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        for (const Picture& picture : {pictures::kStartPicture, pictures::kGraduatesBadge}) {
            PictureBox::UnpackAhead(picture, screen->devicePixelRatio());
        }
    }
    return std::jthread([] { QFontDatabase::families(); });
}

void Start::showCentred() {
    QRect frame(QPoint(0, 0), size());
    if (const QScreen* screen = this->screen()) frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    // Taskbars that follow libwnck list a utility window unless it asks not to be.
    AskToSkipTaskbarAndPager(*this);
    // Active, with START holding the keyboard, from the first picture on: that picture is drawn
    // before the window is mapped, so that it never shows a black inside first, and it must
    // carry START's focus mark as Qt's own paint does once the window manager activates it.
    QApplication::setActiveWindow(this);
    Command1_->setFocus();
    PaintBeforeMap(*this);
    show();
    activateWindow();
}

void Start::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!starting_) emit cancelled();
}

}  // namespace zentrova
