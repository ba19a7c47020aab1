// The keyboard in every window, as a table: window, focused control, key, effect.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

#include "about_window.h"
#include "help_gateway.h"
#include "help_viewer.h"
#include "start_window.h"
#include "window_fixture.h"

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
    HelpGateway gateway(nullptr);
    gateway.setHelpFile(ZENTROVA_HELP_FILE);
    gateway.ShowHelp();
    Press(*gateway.viewer(), row);
    return gateway.viewer()->isVisible() ? "open" : "closed";
}

class WindowKeys : public ::testing::TestWithParam<KeyRow> {};

TEST_P(WindowKeys, TheKeyHasItsEffect) {
    const KeyRow& row = GetParam();
    const std::map<std::string, std::function<std::string(const KeyRow&)>> windows{
        {"Start", StartEffect}, {"About", AboutEffect}, {"HelpViewer", HelpEffect}};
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
    {"AboutEscapeKeepsItOpen", "About", "Command1", Qt::Key_Escape, kNone, "open"},
    // The help viewer closes as desktop viewers do.
    {"HelpEscape", "HelpViewer", "HelpText", Qt::Key_Escape, kNone, "closed"},
    {"HelpCtrlW", "HelpViewer", "HelpText", Qt::Key_W, Qt::ControlModifier, "closed"},
    {"HelpReturn", "HelpViewer", "HelpText", Qt::Key_Return, kNone, "open"},
    {"HelpLetterW", "HelpViewer", "HelpText", Qt::Key_W, kNone, "open"},
};

INSTANTIATE_TEST_SUITE_P(Rows, WindowKeys, ::testing::ValuesIn(kWindowKeys),
                         [](const ::testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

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
