// The main game window: its layout, menus and lifecycle.
#include "windows/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "core/app_files.h"
#include "product.h"
#include "windows/about_window.h"
#include "windows/ahead/svg_drawing.h"
#include "windows/help/help_gateway.h"
#include "windows/reader/accessibility.h"
#include "windows/reader/announcer.h"
#include "windows/reader/reader_texts.h"
#include "windows/widgets/entry_box.h"
#include "windows/widgets/file_problem_text.h"
#include "windows/widgets/keyboard.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/letter_button.h"
#include "windows/widgets/looks.h"
#include "windows/widgets/picture_box.h"
#include "windows/widgets/shape.h"
#include "windows/widgets/twips.h"
#include "windows/widgets/window_icon.h"
#include "windows/window_size_lock.h"
#include "windows/x11/paint_before_map.h"
#include "windows/x11/paint_now.h"

namespace zentrova {
namespace {

// Both sizes are in twips, the unit of every position in this layout; TwipsSize and TwipsRect turn
// them into what Qt takes. The window itself is never given a size here: it follows this fixed
// inner widget.
constexpr int kInnerWidth = 11715;
constexpr int kInnerHeight = 8100;
// In milliseconds, so one second. Both timers use it: a countdown tick and the wait before a
// round.
constexpr int kTimerInterval = 1000;

// The slot templates of Label4 to Label8 in Frame2: left and width; all stand
// at top 195 and are 375 high.
constexpr std::array<std::pair<int, int>, kColumnCount> kTemplateColumns{
    {{600, 495}, {1376, 700}, {2357, 900}, {3538, 1100}, {4920, 1305}}};
// Used twice for each template: to place the label, and as the twips the game reads back when it
// stacks further slots. One constant keeps the two in step.
constexpr SlotTwips kTemplateTwips{.top = 195, .height = 375};

// The lefts of Command2(0) to Command2(5) in Frame1.
constexpr std::array<int, kLetterCount> kLetterLefts{870, 1710, 2550, 3390, 4230, 5070};

// Image2, the background of the whole window.
const QRect kBackgroundRect = TwipsRect(0, 0, 11670, 8100);

// A picture box's single dark edge.
constexpr bool kBordered = true;
// Named so that the bare bool argument of PictureBox can be read at the call.
constexpr bool kBorderless = false;

// The colour goes through the palette because a style sheet set here would also apply to the
// widgets placed inside the frame. A plain child QWidget paints no background of its own, hence
// the auto fill. The parent owns the result.
QWidget* MakeFrame(QWidget* parent, QColor background) {
    auto* frame = new QWidget(parent);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, background);
    frame->setPalette(palette);
    return frame;
}

struct PictureButtonLook {
    QColor background;
    QFont font;
    Picture icon;  // drawn above the caption
};

// A tool button drawn as the graphical buttons are, with a picture above its caption.
QToolButton* MakePictureButton(QWidget* parent, const PictureButtonLook& look, const QString& caption) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setFont(look.font);
    button->setIcon(DrawPixmap(look.icon.resource, look.icon.size, parent->devicePixelRatioF()));
    button->setIconSize(look.icon.size);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setStyleSheet(GraphicalButtonStyle("QToolButton", look.background));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

}  // namespace

Main::Main(std::filesystem::path appDir, GameSounds sounds, std::unique_ptr<UniformSource> random, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      appDir_(std::move(appDir)),
      sounds_(std::move(sounds)),
      random_(std::move(random)),
      Timer1_(this),
      Timer2_(this) {
    setObjectName("Main");
    setWindowTitle("  " + kProductName + " -  " + kMakerNotice + " ");
    setWindowIcon(WindowIcon(pictures::kNotebook.resource));
    setFont(DefaultFont());
    // Before the first control: the word frame is read as five lists from its start.
    InstallAccessibility();
    buildMenus();
    buildControls();
    commentary_ = std::make_unique<RoundCommentary>(*new Announcer(this), *messageLine_);

    Timer1_.setObjectName("Timer1");
    Timer1_.setInterval(kTimerInterval);
    // A precise timer keeps each tick a second after the one before, counted
    // from the round's start, where a coarse one moves a tick by up to a
    // twentieth of a second to share wake-ups, and its round ends early.
    Timer1_.setTimerType(Qt::PreciseTimer);
    Timer2_.setObjectName("Timer2");
    Timer2_.setInterval(kTimerInterval);
    // The round is to come a second after New Game, not anywhere within the
    // twentieth of it either side that a coarse timer allows itself.
    Timer2_.setTimerType(Qt::PreciseTimer);
    widgets_.Timer1 = &Timer1_;
    widgets_.Timer2 = &Timer2_;
    connect(&Timer1_, &QTimer::timeout, this, [this] {
        const CaptionWatch told({widgets_.Label3, widgets_.Label1});
        game_->Timer1Timer();
    });
    connect(&Timer1_, &QTimer::timeout, this, [this] { commentary_->ticked(*game_); });
    connect(&Timer2_, &QTimer::timeout, this, &Main::onDeferredStart);

    // Placed where its design puts it: the outer corner at the screen's corner.
    move(0, 0);
}

// Defined here, where About is a complete type. The header only declares it, and a unique_ptr
// cannot delete an incomplete type.
Main::~Main() = default;

void Main::buildMenus() {
    QMenu* file = menuBar()->addMenu("File    ");
    file->setObjectName("File");
    // A menu pops up as a window of its own and does not inherit the window's font.
    file->setFont(DefaultFont());
    QAction* exit = file->addAction("Exit");
    exit->setObjectName("Exit");
    // The desktop's keys for quitting and for help, in every window of the game.
    exit->setShortcut(Qt::CTRL | Qt::Key_Q);
    exit->setShortcutContext(Qt::ApplicationShortcut);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = menuBar()->addMenu(" Help");
    help->setObjectName("Help");
    help->setFont(DefaultFont());
    const auto addItem = [this, help](const char* name, const char* caption, auto handler) {
        QAction* action = help->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
    };
    addItem("Contents", "How to Use", [this] { showHelp(HelpCommand::Contents); });
    help->actions().constLast()->setShortcut(Qt::Key_F1);
    help->actions().constLast()->setShortcutContext(Qt::ApplicationShortcut);
    addItem("Ordering", "Ordering Information", [this] { showHelp(HelpCommand::Context, kOrderingTopic); });
    addItem("License", "License Agreement", [this] { showHelp(HelpCommand::Context, kLicenseTopic); });
    addItem("About1", "About", [this] { About1Click(); });

    CommonDialog1_ = new HelpGateway(this);
    // The desktop's quit key reaches the game from the viewer too.
    connect(CommonDialog1_, &HelpGateway::quitRequested, this, &QWidget::close);
}

// The gateway is set up piece by piece and acts at ShowHelp, so that call comes last. Without a
// topic, as for Contents, the help context is not set at all.
void Main::showHelp(HelpCommand command, std::optional<int> topic) {
    helpFile_ = AppFilePath(appDir_, AppFile::Help);
    CommonDialog1_->setHelpFile(helpFile_);
    CommonDialog1_->setHelpCommand(command);
    if (topic) CommonDialog1_->setHelpContext(*topic);
    CommonDialog1_->ShowHelp();
}

// One About window at most; choosing it again brings that one forward.
void Main::About1Click() {
    // About is given no parent, so Qt would not tie it to this window. about_ owns it, and
    // registering it once, when it is made, lets closeEvent close it.
    if (!about_) {
        about_ = std::make_unique<About>();
        addDependentWindow(about_.get());
    }
    about_->show();
    // show() does nothing for a window already visible, perhaps behind others; raising and
    // activating it is what brings it forward.
    about_->raise();
    about_->activateWindow();
}

void Main::buildControls() {
    auto* inner = new QWidget(this);
    inner->setObjectName("Inner");
    inner->setFixedSize(TwipsSize(kInnerWidth, kInnerHeight));
    inner->setAutoFillBackground(true);
    QPalette palette = inner->palette();
    palette.setColor(QPalette::Window, Rgb(0xC5C9A3));
    inner->setPalette(palette);
    setCentralWidget(inner);

    const QFont sansBold = LayoutFont(LayoutFace::MsSansSerif, 8.25, true);

    // Created from back to front: a later sibling covers an earlier one.
    Place("Image2", kBackgroundRect,
          new PictureBox(pictures::kBackground, PictureBox::Fit::Stretch, kBorderless, inner));
    Place("Shape1", TwipsRect(7800, 630, 3375, 6570),
          new Shape(Shape::Kind::RoundedRectangle, Rgb(0xDFDF95), Rgb(0x008000), 4, inner));
    Place("Image1", TwipsRect(8205, 5190, 2610, 1290),
          new PictureBox(pictures::kTitle, PictureBox::Fit::NaturalSize, kBordered, inner));
    Place("Label10", TwipsRect(8265, 1740, 1365, 270),
          MakeLabel(
              inner,
              {.background = Rgb(0xDFDF95), .text = Rgb(0xC04000), .border = true, .centred = true, .font = sansBold},
              "TIME LEFT:"));
    widgets_.Label3 = Place("Label3", TwipsRect(9810, 1440, 975, 615),
                            MakeLabel(inner, {.background = Rgb(0x000080),
                                              .text = Rgb(0xFF0000),
                                              .border = true,
                                              .centred = true,
                                              .font = LayoutFont(LayoutFace::ArialBlack, 15.75)}));
    widgets_.Label3->setAccessibleName("Seconds left");
    widgets_.Label1 = Place("Label1", TwipsRect(9810, 2460, 975, 615),
                            MakeLabel(inner, {.background = Rgb(0xFF8000),
                                              .text = Rgb(0x0000C0),
                                              .border = true,
                                              .centred = true,
                                              .font = LayoutFont(LayoutFace::ArialBlack, 14.25)}));
    widgets_.Label1->setAccessibleName("Score");
    Place("Label2", TwipsRect(8265, 2775, 1365, 270),
          MakeLabel(
              inner,
              {.background = Rgb(0xDFDF95), .text = Rgb(0x0000C0), .border = true, .centred = false, .font = sansBold},
              "YOUR SCORE:"));
    Place("Image3", TwipsRect(8415, 1155, 480, 480),
          new PictureBox(pictures::kAlarmClock, PictureBox::Fit::NaturalSize, kBorderless, inner));
    Place("Image4", TwipsRect(8430, 2205, 480, 480),
          new PictureBox(pictures::kPenPad, PictureBox::Fit::NaturalSize, kBorderless, inner));
    Place("Shape3", TwipsRect(875, 5980, 6050, 1620),
          new Shape(Shape::Kind::Rectangle, Rgb(0xDCE6EB), Rgb(0xDCE6EB), 1, inner));
    Place("Shape4", TwipsRect(460, 340, 7095, 5535),
          new Shape(Shape::Kind::RoundedRectangle, Rgb(0x666666), Rgb(0x666666), 1, inner));
    Place("Shape2", TwipsRect(360, 240, 7095, 5535),
          new Shape(Shape::Kind::RoundedRectangle, Rgb(0xF4F2CA), Rgb(0xC0C000), 3, inner));
    buildEntryFrame(Place("Frame1", TwipsRect(900, 6015, 5985, 1560), MakeFrame(inner, Rgb(0x6D88BA))));
    widgets_.Frame2 = Place("Frame2", TwipsRect(600, 480, 6495, 5055), MakeFrame(inner, Rgb(0xF4F2CA)));
    buildWordFrame(widgets_.Frame2);
    Command1_ = Place("Command1", TwipsRect(8205, 3780, 2565, 1230),
                      MakePictureButton(inner,
                                        {.background = Rgb(0xC0D9AA),
                                         .font = LayoutFont(LayoutFace::Impact, 20.25),
                                         .icon = pictures::kPointingHand},
                                        "New  Game"));
    Command1_->setAccessibleName("New game");
    connect(Command1_, &QToolButton::clicked, this, [this] {
        if (!game_) return;
        commentary_->newGameChosen();
        game_->Command1Click();
    });
    // Under the entry panel, where the layout leaves a strip of the background free,
    // and as wide as the panels: where the eyes are when ENTER is pressed.
    messageLine_ = Place("RoundMessage", TwipsRect(875, 7665, 10300, 375),
                         MakeLabel(inner, {.background = Rgb(0xFFFFC0),
                                           .text = Rgb(0x0000C0),
                                           .border = true,
                                           .centred = true,
                                           .font = LayoutFont(LayoutFace::Arial, 11.25, true)}));

    // The focus order of the layout; no button is the default one.
    const auto& letters = widgets_.Command2;
    QWidget* previous = letters[0];
    for (QWidget* next : std::initializer_list<QWidget*>{letters[1], letters[2], letters[3], letters[4], letters[5],
                                                         widgets_.Text1, widgets_.Command3, Command1_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    letters[0]->setFocus();

    PressButtonsWithReturn(*this);
    // A word typed after a click on a button goes into the entry box all the same.
    QList<QWidget*> typedOn(letters.begin(), letters.end());
    typedOn << widgets_.Command3 << Command1_;
    TypeLettersInto(*widgets_.Text1, typedOn);
    TypeAsOnTheButtons(*widgets_.Text1, QList<QAbstractButton*>(letters.begin(), letters.end()));
    BackspaceEverywhere(*this, typedOn << widgets_.Text1, [this] {
        if (game_) game_->BackspaceKey();
    });
}

void Main::buildEntryFrame(QWidget* frame) {
    Place("Image5", TwipsRect(165, 180, 540, 540),
          new PictureBox(pictures::kMagnifier, PictureBox::Fit::NaturalSize, kBordered, frame));

    const QFont letterFont = LayoutFont(LayoutFace::Arial, 14.25, true);
    for (int i = 0; i < kLetterCount; ++i) {
        QPushButton* button =
            Place(QString("Command2(%1)").arg(i), TwipsRect(kLetterLefts[static_cast<std::size_t>(i)], 240, 615, 495),
                  new LetterButton(frame));
        ApplyGraphicalButtonLook(button, Rgb(0xDCE6EB), letterFont);
        button->setToolTip("Letters to Form Words");
        button->setAccessibleName("Letter, empty");
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (!game_) return;
            const std::string before = controls_.entryText();
            game_->Command2Click(i);
            TellLetterPressed(*this, before, controls_.entryText());
        });
        widgets_.Command2[static_cast<std::size_t>(i)] = button;
    }

    widgets_.Text1 = Place("Text1", TwipsRect(840, 840, 3255, 495), new EntryBox(frame));
    widgets_.Text1->setFont(LayoutFont(LayoutFace::MsSansSerif, 13.5, true));
    // With the focus, the box's edge turns the colour of its text: more than a one-pixel caret.
    widgets_.Text1->setStyleSheet(
        "QLineEdit { background: #FFC080; color: #0000C0; border: 2px inset #b0885a; }"
        "QLineEdit:focus { border: 2px solid #0000C0; }");
    widgets_.Text1->setAccessibleName("Word being built");

    widgets_.Command3 =
        Place("Command3", TwipsRect(4320, 840, 1335, 495),
              MakeGraphicalButton(frame, Rgb(0xFFFFC0), LayoutFont(LayoutFace::MsSansSerif, 12, true), " ENTER "));
    widgets_.Command3->setToolTip("Press to Enter Your Word");
    widgets_.Command3->setAccessibleName("Enter the word");
    connect(widgets_.Command3, &QPushButton::clicked, this, [this] {
        if (!game_) return;
        WordResult result;
        {
            const CaptionWatch told({widgets_.Label1});
            result = game_->Command3Click();
        }
        commentary_->wordEntered(result, *game_);
        if (result.kind == WordResult::Kind::Empty) TellNothingEntered(*this);
    });
    connect(widgets_.Text1, &QLineEdit::returnPressed, this, [this] { TellReturnInBox(*this); });
}

void Main::buildWordFrame(QWidget* frame) {
    for (const WordColumn column : kWordColumns) {
        // The table follows column.index(), the same index that picks the column's map in
        // controls_. Widths grow with the column while the gaps stay even: the first ends at 600 +
        // 495 = 1095 and the second starts at 1376, 281 further on.
        const auto [left, width] = kTemplateColumns[column.index()];
        QLabel* label = Place(SlotName(column, 0), TwipsRect(left, kTemplateTwips.top, width, kTemplateTwips.height),
                              MakeSlotLabel(frame));
        // Registers the label as element 0. Slots are looked up with std::map::at, which throws
        // for an element that was not registered.
        controls_.addSlotTemplate(column, label, kTemplateTwips);
    }
    widgets_.Label11 = Place("Label11", TwipsRect(4200, 4560, 2175, 255),
                             MakeLabel(frame, {.background = std::nullopt,
                                               .text = Rgb(0x578F47),
                                               .border = false,
                                               .centred = false,
                                               .font = LayoutFont(LayoutFace::MsSansSerif, 8.25, true)}));
}

std::optional<WordFileError> Main::Load() {
    auto files = LoadWordFiles(appDir_);
    if (auto* error = std::get_if<WordFileError>(&files)) return *error;
    game_ = std::make_unique<Game>(appDir_, std::get<WordFiles>(std::move(files)), controls_, *random_,
                                   [this](const std::filesystem::path& wave) { playAfterPainting(wave); });
    // Not shown yet: nothing to paint first.
    const auto startSound = AppFilePath(appDir_, AppFile::StartSound);
    const auto drawForTheServer = [this] { PaintBeforeMap(*this); };
    if (sounds_.playWhile) {
        sounds_.playWhile(startSound, drawForTheServer);
    } else {
        drawForTheServer();
        sounds_.play(startSound);
    }
    InstallSizeLock(*this);
    return std::nullopt;
}

// PaintNow handles paint requests only, so no timer or click can re-enter the game while it is
// still inside the handler that asked for the sound.
void Main::playAfterPainting(const std::filesystem::path& wave) {
    PaintNow(*this);
    sounds_.play(wave);
}

// An audible alert on any desktop: the bundled bell, which does not hold the game.
void Main::beep() {
    // playWithoutWaiting may be left unset, and then there is no beep. `play` is called elsewhere
    // without such a test, so it has to be set.
    if (sounds_.playWithoutWaiting) sounds_.playWithoutWaiting(AppFilePath(appDir_, AppFile::BeepSound));
}

// Takes no ownership. The QPointer turns null by itself when the window is destroyed elsewhere,
// which closeEvent checks for.
void Main::addDependentWindow(QWidget* window) { dependents_.emplace_back(window); }

void Main::closeEvent(QCloseEvent* event) {
    Timer1_.stop();
    Timer2_.stop();
    for (const auto& window : dependents_) {
        if (window) window->close();
    }
    CommonDialog1_->closeViewer();
    event->accept();
}

void Main::onDeferredStart() {
    // With the word frame hidden, the round's slots are shown with it in one
    // go, not one by one, each with its own trip to the window system.
    widgets_.Frame2->hide();
    auto error = game_->Timer2Timer();
    widgets_.Frame2->show();
    controls_.announceColumns();
    if (error) {
        Timer1_.stop();
        emit wordFileFailed(QString::fromStdString(WordFileMessage(*error)));
        return;
    }
    commentary_->roundStarted(*game_, controls_);
}

}  // namespace zentrova
