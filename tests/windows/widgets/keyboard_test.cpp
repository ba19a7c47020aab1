// The keyboard in every window, as a table: window, focused control, key, effect.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture.h"
#include "windows/about_window.h"
#include "windows/help/help_gateway.h"
#include "windows/help/help_viewer.h"
#include "windows/main_window.h"
#include "windows/start_window.h"

namespace zentrova {
namespace {

using testing::Child;

struct KeyRow {
    const char* name;
    const char* window;
    const char* control;  // holds the focus when the key is pressed
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* effect;
    const char* typedFirst = nullptr;  // typed into Main's entry box before the focus is given
};

void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// Shows `window`, gives `control` the focus and presses the row's key on it.
void Press(QWidget& window, const KeyRow& row) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget* control = Child(window, row.control);
    ASSERT_NE(control, nullptr);
    control->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), control);
    QTest::keyClick(control, row.key, row.modifiers);
}

// What became of the window after the key: each window says it in its own words.
std::string StartEffect(const KeyRow& row) {
    Start start;
    QSignalSpy started(&start, &Start::startChosen);
    QSignalSpy cancelled(&start, &Start::cancelled);
    Press(start, row);
    if (!started.isEmpty()) return "START";
    if (!cancelled.isEmpty()) return "CANCEL";
    return start.isVisible() ? "open" : "closed";
}

std::string AboutEffect(const KeyRow& row) {
    About about;
    Press(about, row);
    return about.isVisible() ? "open" : "closed";
}

std::string HelpEffect(const KeyRow& row) {
    HelpViewer viewer;
    viewer.showContents(ZENTROVA_HELP_FILE);
    Press(viewer, row);
    return viewer.isVisible() ? "open" : "closed";
}

// The round of "cantor" (letters n c r o t a), then the key: the entry box, the
// score, the status line and the focus afterwards, or what else became of it.
std::string MainEffect(const KeyRow& row) {
    testing::TempFolder folder;
    folder.write("words", "\r\nat\r\ncat\r\nant\r\ntan\r\nactor\r\n");
    folder.write("words2", "cantor\r\n");
    folder.write("accepted", "\r\n");
    Main window(
        folder.path(), [](const std::filesystem::path&) {},
        std::make_unique<testing::FixedSource>(std::vector<double>{0.0}));
    EXPECT_FALSE(window.Load().has_value());
    window.show();
    QTest::mouseClick(Child<QAbstractButton>(window, "Command1"), Qt::LeftButton);
    testing::Tick(window, "Timer2");
    if (row.typedFirst) QTest::keyClicks(Child(window, "Text1"), row.typedFirst);
    Press(window, row);
    if (!window.isVisible()) return "closed";
    // The help viewer is a program of its own, started for the contents.
    if (window.findChild<HelpGateway*>("CommonDialog1")->viewerProcessId() != 0) return "How to Use shown";
    QWidget* focus = QApplication::focusWidget();
    return QString("entry \"%1\", score %2, status \"%3\", focus %4")
        .arg(Child<QLineEdit>(window, "Text1")->text(), Child<QLabel>(window, "Label1")->text(),
             Child<QLabel>(window, "Label11")->text(), focus ? focus->objectName() : "none")
        .toStdString();
}

class WindowKeys : public ::testing::TestWithParam<KeyRow> {};

TEST_P(WindowKeys, TheKeyHasItsEffect) {
    const KeyRow& row = GetParam();
    const std::map<std::string, std::function<std::string(const KeyRow&)>> windows{
        {"Start", StartEffect}, {"About", AboutEffect}, {"HelpViewer", HelpEffect}, {"Main", MainEffect}};
    EXPECT_EQ(windows.at(row.window)(row), row.effect);
}

const KeyRow kWindowKeys[] = {
    // Return and keypad Enter press a button as Space does; neither button is the default one.
    {"StartReturn", "Start", "Command1", Qt::Key_Return, kNone, "START"},
    {"StartKeypadEnter", "Start", "Command1", Qt::Key_Enter, kKeypad, "START"},
    {"StartSpace", "Start", "Command1", Qt::Key_Space, kNone, "START"},
    {"CancelReturn", "Start", "Command2", Qt::Key_Return, kNone, "CANCEL"},
    {"CancelKeypadEnter", "Start", "Command2", Qt::Key_Enter, kKeypad, "CANCEL"},
    {"CancelSpace", "Start", "Command2", Qt::Key_Space, kNone, "CANCEL"},
    {"StartEscapeIsNoCancel", "Start", "Command1", Qt::Key_Escape, kNone, "open"},
    {"StartShiftReturn", "Start", "Command1", Qt::Key_Return, Qt::ShiftModifier, "open"},
    {"AboutCloseReturn", "About", "Command1", Qt::Key_Return, kNone, "closed"},
    {"AboutCloseKeypadEnter", "About", "Command1", Qt::Key_Enter, kKeypad, "closed"},
    {"AboutCloseSpace", "About", "Command1", Qt::Key_Space, kNone, "closed"},
    // Escape closes About, as the desktop's small windows close; it is no cancel button.
    {"AboutEscapeClosesIt", "About", "Command1", Qt::Key_Escape, kNone, "closed"},
    // Main: a letter button, ENTER and New Game answer Return as Space.
    {"LetterReturn", "Main", "Command2(1)", Qt::Key_Return, kNone,
     "entry \"c\", score 0, status \"\", focus Command2(2)"},
    {"LetterKeypadEnter", "Main", "Command2(1)", Qt::Key_Enter, kKeypad,
     "entry \"c\", score 0, status \"\", focus Command2(2)"},
    {"LetterSpace", "Main", "Command2(1)", Qt::Key_Space, kNone,
     "entry \"c\", score 0, status \"\", focus Command2(2)"},
    {"EnterReturn", "Main", "Command3", Qt::Key_Return, kNone, "entry \"\", score 100, status \"\", focus Command3",
     "at"},
    {"EnterKeypadEnter", "Main", "Command3", Qt::Key_Enter, kKeypad,
     "entry \"\", score 100, status \"\", focus Command3", "at"},
    {"EnterSpace", "Main", "Command3", Qt::Key_Space, kNone, "entry \"\", score 100, status \"\", focus Command3",
     "at"},
    {"NewGameReturn", "Main", "Command1", Qt::Key_Return, kNone,
     "entry \"\", score 0, status \"Loading Words . . .\", focus Command1"},
    {"NewGameKeypadEnter", "Main", "Command1", Qt::Key_Enter, kKeypad,
     "entry \"\", score 0, status \"Loading Words . . .\", focus Command1"},
    {"NewGameSpace", "Main", "Command1", Qt::Key_Space, kNone,
     "entry \"\", score 0, status \"Loading Words . . .\", focus Command1"},
    // Return in the entry box submits nothing: no button is the default one.
    {"EntryBoxReturn", "Main", "Text1", Qt::Key_Return, kNone, "entry \"at\", score 0, status \"\", focus Text1", "at"},
    {"EntryBoxKeypadEnter", "Main", "Text1", Qt::Key_Enter, kKeypad, "entry \"at\", score 0, status \"\", focus Text1",
     "at"},
    // A letter typed on a button goes to the end of the entry box, which takes the focus.
    {"LetterTypedOnALetterButton", "Main", "Command2(0)", Qt::Key_A, kNone,
     "entry \"a\", score 0, status \"\", focus Text1"},
    {"LetterTypedOnEnter", "Main", "Command3", Qt::Key_T, kNone, "entry \"cat\", score 0, status \"\", focus Text1",
     "ca"},
    {"LetterTypedOnNewGame", "Main", "Command1", Qt::Key_T, kNone, "entry \"at\", score 0, status \"\", focus Text1",
     "a"},
    {"DigitTypedOnALetterButton", "Main", "Command2(0)", Qt::Key_1, kNone,
     "entry \"\", score 0, status \"\", focus Command2(0)"},
    {"CtrlLetterOnALetterButton", "Main", "Command2(0)", Qt::Key_A, Qt::ControlModifier,
     "entry \"\", score 0, status \"\", focus Command2(0)"},
    // A capital goes in as the button shows the letter.
    {"CapitalTypedOnALetterButton", "Main", "Command2(0)", Qt::Key_A, Qt::ShiftModifier,
     "entry \"a\", score 0, status \"\", focus Text1"},
    {"CapitalTypedInTheEntryBox", "Main", "Text1", Qt::Key_T, Qt::ShiftModifier,
     "entry \"cat\", score 0, status \"\", focus Text1", "ca"},
    // Backspace takes the last letter back wherever the focus is, and moves no focus.
    {"BackspaceOnALetterButton", "Main", "Command2(0)", Qt::Key_Backspace, kNone,
     "entry \"c\", score 0, status \"\", focus Command2(0)", "ca"},
    {"BackspaceInTheEntryBox", "Main", "Text1", Qt::Key_Backspace, kNone,
     "entry \"c\", score 0, status \"\", focus Text1", "ca"},
    {"BackspaceOnEnter", "Main", "Command3", Qt::Key_Backspace, kNone,
     "entry \"c\", score 0, status \"\", focus Command3", "ca"},
    {"BackspaceOnNewGame", "Main", "Command1", Qt::Key_Backspace, kNone,
     "entry \"c\", score 0, status \"\", focus Command1", "ca"},
    {"CtrlBackspaceIsLeftToTheBox", "Main", "Text1", Qt::Key_Backspace, Qt::ControlModifier,
     "entry \"\", score 0, status \"\", focus Text1", "ca"},
    {"EscapeDoesNothing", "Main", "Command2(0)", Qt::Key_Escape, kNone,
     "entry \"\", score 0, status \"\", focus Command2(0)"},
    // The desktop's keys: Ctrl+Q quits as File > Exit does, F1 opens How to Use.
    {"CtrlQOnALetterButton", "Main", "Command2(0)", Qt::Key_Q, Qt::ControlModifier, "closed"},
    {"CtrlQInTheEntryBox", "Main", "Text1", Qt::Key_Q, Qt::ControlModifier, "closed"},
    {"F1OnNewGame", "Main", "Command1", Qt::Key_F1, kNone, "How to Use shown"},
    // The help viewer closes as desktop viewers do.
    {"HelpEscape", "HelpViewer", "HelpText", Qt::Key_Escape, kNone, "closed"},
    {"HelpCtrlW", "HelpViewer", "HelpText", Qt::Key_W, Qt::ControlModifier, "closed"},
    {"HelpReturn", "HelpViewer", "HelpText", Qt::Key_Return, kNone, "open"},
    {"HelpLetterW", "HelpViewer", "HelpText", Qt::Key_W, kNone, "open"},
};

INSTANTIATE_TEST_SUITE_P(Rows, WindowKeys, ::testing::ValuesIn(kWindowKeys),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

// Ctrl+Q and F1 reach Main's menu from the game's other windows too; the help viewer, a
// program of its own, passes Ctrl+Q on to the game (the gateway's tests).
TEST(DesktopKeys, CtrlQAndF1FromAboutReachMain) {
    testing::TempFolder folder;
    folder.write("words", "\r\nat\r\n");
    folder.write("words2", "attack\r\n");
    folder.write("accepted", "\r\n");
    folder.write("help/Zentrova.html", "<h1>How to Use Zentrova</h1>");
    Main window(folder.path(), [](const std::filesystem::path&) {});
    ASSERT_FALSE(window.Load().has_value());
    window.show();
    window.findChild<QAction*>("About1")->trigger();
    QWidget* about = testing::TopLevel<QWidget>("About");
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    auto* gateway = window.findChild<HelpGateway*>("CommonDialog1");
    QSignalSpy answered(gateway, &HelpGateway::viewerAnswered);
    QTest::keyClick(about, Qt::Key_F1);
    ASSERT_TRUE(answered.wait(30000));
    EXPECT_NE(gateway->viewerProcessId(), 0);
    QTest::keyClick(about, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(gateway->viewerProcessId(), 0);
}

// Held down, Return presses once, on its release, as Space does.
TEST(ButtonKeys, ReturnPressesOnItsRelease) {
    Start start;
    QSignalSpy started(&start, &Start::startChosen);
    start.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&start));
    auto* button = Child<QPushButton>(start, "Command1");
    QTest::keyPress(button, Qt::Key_Return);
    EXPECT_TRUE(button->isDown());
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, kNone, QStringLiteral("\r"), true);
    QApplication::sendEvent(button, &repeat);
    EXPECT_TRUE(started.isEmpty());
    QTest::keyRelease(button, Qt::Key_Return);
    EXPECT_EQ(started.size(), 1);
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
}

}  // namespace
}  // namespace zentrova
