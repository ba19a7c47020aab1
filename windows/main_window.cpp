// The main game window: its layout, menus, and the game controls on real widgets.
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

#include "about_window.h"
#include "help_viewer.h"
#include "layout_fonts.h"
#include "looks.h"
#include "picture_box.h"
#include "product.h"
#include "shape.h"
#include "twips.h"
#include "window_size_lock.h"

namespace zentrova {
namespace {

constexpr int kInnerWidth = 11715;
constexpr int kInnerHeight = 8100;
constexpr int kTimerInterval = 1000;

// The slot templates of Label4 to Label8 in Frame2: left and width; all stand
// at top 195 and are 375 high.
constexpr std::array<std::pair<int, int>, kColumnCount> kTemplateColumns{
    {{600, 495}, {1376, 700}, {2357, 900}, {3538, 1100}, {4920, 1305}}};
constexpr int kTemplateTop = 195;
constexpr int kTemplateHeight = 375;

// The lefts of Command2(0) to Command2(5) in Frame1.
constexpr std::array<int, kLetterCount> kLetterLefts{870, 1710, 2550, 3390, 4230, 5070};

const char* const kTopTwips = "topTwips";
const char* const kHeightTwips = "heightTwips";

LabelLook SlotLook() { return {Rgb(0x80FF80), Rgb(0xC04000), true, false, LayoutFont(LayoutFace::Arial, 11.25, true)}; }

QString Latin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

QWidget* MakeFrame(QWidget* parent, const QRect& geometry, QColor background) {
    auto* frame = new QWidget(parent);
    frame->setGeometry(geometry);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, background);
    frame->setPalette(palette);
    return frame;
}

}  // namespace

Main::Main(std::filesystem::path appDir, WavePlayer play, std::unique_ptr<UniformSource> random, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      appDir_(std::move(appDir)),
      play_(std::move(play)),
      random_(std::move(random)),
      Timer1_(this),
      Timer2_(this) {
    setObjectName("Main");
    setWindowTitle("  " + kProductName + " -  " + kMakerNotice + " ");
    setWindowIcon(QIcon(":/pictures/notebook.svg"));
    setFont(DefaultFont());
    buildMenus();
    buildControls();

    Timer1_.setObjectName("Timer1");
    Timer1_.setInterval(kTimerInterval);
    Timer2_.setObjectName("Timer2");
    Timer2_.setInterval(kTimerInterval);
    connect(&Timer1_, &QTimer::timeout, this, [this] { game_->Timer1Timer(); });
    connect(&Timer2_, &QTimer::timeout, this, &Main::onDeferredStart);

    // Placed where its design puts it: the outer corner at the screen's corner.
    move(0, 0);
}

Main::~Main() = default;

void Main::buildMenus() {
    QMenu* file = menuBar()->addMenu("File    ");
    file->setObjectName("File");
    // A menu pops up as a window of its own and does not inherit the window's font.
    file->setFont(DefaultFont());
    QAction* exit = file->addAction("Exit");
    exit->setObjectName("Exit");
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
    addItem("Ordering", "Ordering Information", [this] { showHelp(HelpCommand::Context, kOrderingTopic); });
    addItem("License", "License Agreement", [this] { showHelp(HelpCommand::Context, kLicenseTopic); });
    addItem("About1", "About", [this] { About1Click(); });

    CommonDialog1_ = new HelpGateway(this);
    addDependentWindow(CommonDialog1_->viewer());
}

void Main::showHelp(HelpCommand command, std::optional<int> topic) {
    helpFile_ = appDir_ / kHelpFile;
    CommonDialog1_->setHelpFile(helpFile_);
    CommonDialog1_->setHelpCommand(command);
    if (topic) CommonDialog1_->setHelpContext(*topic);
    CommonDialog1_->ShowHelp();
}

// One About window at most; choosing it again brings that one forward.
void Main::About1Click() {
    if (!about_) {
        about_ = std::make_unique<About>();
        addDependentWindow(about_.get());
    }
    about_->show();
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

    // Created from back to front: a later sibling covers an earlier one.
    Place("Image2", TwipsRect(0, 0, 11670, 8100),
          new PictureBox(":/pictures/background.svg", {765, 518}, PictureBox::Fit::Stretch, false, inner));

    Place("Shape1", TwipsRect(7800, 630, 3375, 6570),
          new Shape(Shape::Kind::RoundedRectangle, Rgb(0xDFDF95), Rgb(0x008000), 4, inner));

    Place("Image1", TwipsRect(8205, 5190, 2610, 1290),
          new PictureBox(":/pictures/title.svg", {170, 82}, PictureBox::Fit::NaturalSize, true, inner));

    const QFont sansBold = LayoutFont(LayoutFace::MsSansSerif, 8.25, true);
    MakeLabel(inner, TwipsRect(8265, 1740, 1365, 270), {Rgb(0xDFDF95), Rgb(0xC04000), true, true, sansBold},
              "TIME LEFT:")
        ->setObjectName("Label10");

    Label3_ = MakeLabel(inner, TwipsRect(9810, 1440, 975, 615),
                        {Rgb(0x000080), Rgb(0xFF0000), true, true, LayoutFont(LayoutFace::ArialBlack, 15.75)});
    Label3_->setObjectName("Label3");
    Label3_->setAccessibleName("Seconds left");

    Label1_ = MakeLabel(inner, TwipsRect(9810, 2460, 975, 615),
                        {Rgb(0xFF8000), Rgb(0x0000C0), true, true, LayoutFont(LayoutFace::ArialBlack, 14.25)});
    Label1_->setObjectName("Label1");
    Label1_->setAccessibleName("Score");

    MakeLabel(inner, TwipsRect(8265, 2775, 1365, 270), {Rgb(0xDFDF95), Rgb(0x0000C0), true, false, sansBold},
              "YOUR SCORE:")
        ->setObjectName("Label2");

    Place("Image3", TwipsRect(8415, 1155, 480, 480),
          new PictureBox(":/pictures/alarm_clock.svg", {32, 32}, PictureBox::Fit::NaturalSize, false, inner));

    Place("Image4", TwipsRect(8430, 2205, 480, 480),
          new PictureBox(":/pictures/pen_pad.svg", {32, 32}, PictureBox::Fit::NaturalSize, false, inner));

    Place("Shape3", TwipsRect(875, 5980, 6050, 1620),
          new Shape(Shape::Kind::Rectangle, Rgb(0xDCE6EB), Rgb(0xDCE6EB), 1, inner));

    Place("Shape4", TwipsRect(460, 340, 7095, 5535),
          new Shape(Shape::Kind::RoundedRectangle, Rgb(0x666666), Rgb(0x666666), 1, inner));

    Place("Shape2", TwipsRect(360, 240, 7095, 5535),
          new Shape(Shape::Kind::RoundedRectangle, Rgb(0xF4F2CA), Rgb(0xC0C000), 3, inner));

    auto* frame1 = MakeFrame(inner, TwipsRect(900, 6015, 5985, 1560), Rgb(0x6D88BA));
    frame1->setObjectName("Frame1");
    buildEntryFrame(frame1);

    Frame2_ = MakeFrame(inner, TwipsRect(600, 480, 6495, 5055), Rgb(0xF4F2CA));
    Frame2_->setObjectName("Frame2");
    buildWordFrame(Frame2_);

    Command1_ = new QToolButton(inner);
    Command1_->setObjectName("Command1");
    Command1_->setGeometry(TwipsRect(8205, 3780, 2565, 1230));
    Command1_->setText("New  Game");
    Command1_->setAccessibleName("New game");
    Command1_->setFont(LayoutFont(LayoutFace::Impact, 20.25));
    Command1_->setIcon(QIcon(":/pictures/pointing_hand.svg"));
    Command1_->setIconSize({32, 21});
    Command1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Command1_->setStyleSheet(GraphicalButtonStyle("QToolButton", Rgb(0xC0D9AA)));
    Command1_->setFocusPolicy(Qt::StrongFocus);
    connect(Command1_, &QToolButton::clicked, this, [this] {
        if (game_) game_->Command1Click();
    });

    // The focus order of the layout; no button is the default one.
    QWidget* previous = Command2_[0];
    for (QWidget* next : std::initializer_list<QWidget*>{Command2_[1], Command2_[2], Command2_[3], Command2_[4],
                                                         Command2_[5], Text1_, Command3_, Command1_}) {
        setTabOrder(previous, next);
        previous = next;
    }
    Command2_[0]->setFocus();
}

void Main::buildEntryFrame(QWidget* frame) {
    Place("Image5", TwipsRect(165, 180, 540, 540),
          new PictureBox(":/pictures/magnifier.svg", {32, 32}, PictureBox::Fit::NaturalSize, true, frame));

    const QFont letterFont = LayoutFont(LayoutFace::Arial, 14.25, true);
    for (int i = 0; i < kLetterCount; ++i) {
        auto* button = MakeGraphicalButton(frame, TwipsRect(kLetterLefts[static_cast<std::size_t>(i)], 240, 615, 495),
                                           Rgb(0xDCE6EB), letterFont, {});
        button->setObjectName(QString("Command2(%1)").arg(i));
        button->setToolTip("Letters to Form Words");
        button->setAccessibleName("Letter, empty");
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (game_) game_->Command2Click(i);
        });
        Command2_[static_cast<std::size_t>(i)] = button;
    }

    Text1_ = new QLineEdit(frame);
    Text1_->setObjectName("Text1");
    Text1_->setGeometry(TwipsRect(840, 840, 3255, 495));
    Text1_->setFont(LayoutFont(LayoutFace::MsSansSerif, 13.5, true));
    Text1_->setStyleSheet("QLineEdit { background: #FFC080; color: #0000C0; border: 2px inset #b0885a; }");
    Text1_->setAccessibleName("Word being built");

    Command3_ = MakeGraphicalButton(frame, TwipsRect(4320, 840, 1335, 495), Rgb(0xFFFFC0),
                                    LayoutFont(LayoutFace::MsSansSerif, 12, true), " ENTER ");
    Command3_->setObjectName("Command3");
    Command3_->setToolTip("Press to Enter Your Word");
    Command3_->setAccessibleName("Enter the word");
    connect(Command3_, &QPushButton::clicked, this, [this] {
        if (game_) game_->Command3Click();
    });
}

void Main::buildWordFrame(QWidget* frame) {
    for (const WordColumn column : kWordColumns) {
        const auto [left, width] = kTemplateColumns[static_cast<std::size_t>(column.index())];
        QLabel* label = MakeLabel(frame, TwipsRect(left, kTemplateTop, width, kTemplateHeight), SlotLook());
        label->setObjectName(QString("Label%1(0)").arg(column.number + 3));
        label->setProperty(kTopTwips, kTemplateTop);
        label->setProperty(kHeightTwips, kTemplateHeight);
        label->hide();
        slotLabels_[static_cast<std::size_t>(column.index())][0] = label;
    }
    Label11_ = MakeLabel(frame, TwipsRect(4200, 4560, 2175, 255),
                         {std::nullopt, Rgb(0x578F47), false, false, LayoutFont(LayoutFace::MsSansSerif, 8.25, true)});
    Label11_->setObjectName("Label11");
}

std::optional<WordFileError> Main::Load() {
    auto files = LoadWordFiles(appDir_);
    if (auto* error = std::get_if<WordFileError>(&files)) return *error;
    GameControls& controls = *this;
    game_ = std::make_unique<Game>(appDir_, std::get<WordFiles>(std::move(files)), controls, *random_, play_);
    play_(appDir_ / "audio" / "start.wav");
    InstallSizeLock(*this);
    return std::nullopt;
}

void Main::addDependentWindow(QWidget* window) { dependents_.emplace_back(window); }

void Main::closeEvent(QCloseEvent* event) {
    Timer1_.stop();
    Timer2_.stop();
    for (const auto& window : dependents_) {
        if (window) window->close();
    }
    event->accept();
}

void Main::onDeferredStart() {
    if (auto error = game_->Timer2Timer()) {
        Timer1_.stop();
        emit wordFileFailed(QString::fromStdString(error->message()));
    }
}

QLabel* Main::slotLabel(WordColumn column, int element) const {
    const auto& labels = slotLabels_[static_cast<std::size_t>(column.index())];
    const auto found = labels.find(element);
    return found == labels.end() ? nullptr : found->second;
}

std::string Main::letterCaption(int index) const {
    return Bytes(Command2_.at(static_cast<std::size_t>(index))->text());
}

void Main::setLetterCaption(int index, const std::string& caption) {
    QPushButton* button = Command2_.at(static_cast<std::size_t>(index));
    button->setText(Latin1(caption));
    button->setAccessibleName(caption.empty() ? "Letter, empty" : "Letter " + Latin1(caption));
}

void Main::setLetterEnabled(int index, bool enabled) {
    Command2_.at(static_cast<std::size_t>(index))->setEnabled(enabled);
}

std::string Main::entryText() const { return Bytes(Text1_->text()); }

void Main::setEntryText(const std::string& text) { Text1_->setText(Latin1(text)); }

void Main::setEnterEnabled(bool enabled) { Command3_->setEnabled(enabled); }

void Main::setScoreCaption(const std::string& caption) {
    Label1_->setText(Latin1(caption));
    Label1_->setAccessibleName("Score " + Latin1(caption));
}

void Main::setTimeCaption(const std::string& caption) {
    Label3_->setText(Latin1(caption));
    Label3_->setAccessibleName("Seconds left " + Latin1(caption));
}

void Main::setStatusCaption(const std::string& caption) { Label11_->setText(Latin1(caption)); }

void Main::createSlot(WordColumn column, int element) {
    auto& labels = slotLabels_[static_cast<std::size_t>(column.index())];
    QLabel* source = labels.at(0);
    QLabel* label = MakeLabel(Frame2_, source->geometry(), SlotLook());
    label->setObjectName(QString("Label%1(%2)").arg(column.number + 3).arg(element));
    label->setProperty(kTopTwips, source->property(kTopTwips));
    label->setProperty(kHeightTwips, source->property(kHeightTwips));
    label->hide();
    labels[element] = label;
    describeSlot(column, label);
    Label11_->raise();  // the status line stays in front of the slots
}

int Main::slotTop(WordColumn column, int element) const {
    return slotLabel(column, element)->property(kTopTwips).toInt();
}

int Main::slotHeight(WordColumn column, int element) const {
    return slotLabel(column, element)->property(kHeightTwips).toInt();
}

void Main::setSlotTop(WordColumn column, int element, int top) {
    QLabel* label = slotLabel(column, element);
    label->setProperty(kTopTwips, top);
    label->move(label->x(), Twips(top));
}

void Main::setSlotVisible(WordColumn column, int element, bool visible) {
    slotLabel(column, element)->setVisible(visible);
}

void Main::setSlotCaption(WordColumn column, int element, const std::string& caption) {
    QLabel* label = slotLabel(column, element);
    label->setText(Latin1(caption));
    describeSlot(column, label);
}

void Main::describeSlot(WordColumn column, QLabel* slot) const {
    const QString length = QString("Word of %1 letters").arg(column.wordLength());
    slot->setAccessibleName(slot->text().isEmpty() ? length + ", not found yet" : length + ": " + slot->text());
}

void Main::destroySlot(WordColumn column, int element) {
    auto& labels = slotLabels_[static_cast<std::size_t>(column.index())];
    if (element == 0) return;  // the template stays with the window
    const auto found = labels.find(element);
    if (found == labels.end()) return;
    delete found->second;
    labels.erase(found);
}

// Enabling a timer that already runs leaves its rhythm as it is.
void Main::setCountdownEnabled(bool enabled) {
    if (!enabled) {
        Timer1_.stop();
    } else if (!Timer1_.isActive()) {
        Timer1_.start();
    }
}

void Main::setDeferredStartEnabled(bool enabled) {
    if (!enabled) {
        Timer2_.stop();
    } else if (!Timer2_.isActive()) {
        Timer2_.start();
    }
}

void Main::beep() { QApplication::beep(); }

}  // namespace zentrova
