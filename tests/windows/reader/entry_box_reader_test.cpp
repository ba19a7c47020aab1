// What a screen reader reads of the entry box, hears of the letters and keys, and reads of
// the clock and the announcer's braille line.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <utility>
#include <vector>

#include "tests/support/window_fixture.h"
#include "windows/reader/announcer.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::MainWindowFixture;
using testing::RoundFixture;

class ReaderKeys : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        if (HasFatalFailure()) return;
        auto* announcer = window->findChild<Announcer*>("Announcer");
        ASSERT_NE(announcer, nullptr);
        QObject::connect(announcer, &Announcer::said, [this](const QString& m) { heard.push_back(m); });
        box = Child<QLineEdit>(*window, "Text1");
        entry = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->textInterface(), nullptr);
    }
    void press(int letter) {
        QTest::mouseClick(Child<QAbstractButton>(*window, QString("Command2(%1)").arg(letter)), Qt::LeftButton);
    }

    std::vector<QString> heard;
    QLineEdit* box = nullptr;
    QAccessibleInterface* entry = nullptr;
};

// Orca reads the line at the caret, one before the text's end: the whole word, not all but its last letter.
TEST_F(ReaderKeys, TheBoxIsReadWholeAtEveryOffset) {
    press(1);
    press(5);
    ASSERT_EQ(box->text(), "ca");
    QAccessibleTextInterface& text = *entry->textInterface();
    EXPECT_EQ(entry->role(), QAccessible::EditableText);
    EXPECT_EQ(entry->text(QAccessible::Name), "Word being built");
    EXPECT_EQ(entry->text(QAccessible::Value), "ca");
    EXPECT_TRUE(entry->state().editable);
    EXPECT_EQ(text.characterCount(), 2);
    EXPECT_EQ(text.cursorPosition(), 2);
    for (int offset = 0; offset <= 2; ++offset) {
        for (const QAccessible::TextBoundaryType boundary :
             {QAccessible::LineBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            int start = -1;
            int end = -1;
            EXPECT_EQ(text.textAtOffset(offset, boundary, &start, &end), "ca") << offset << " " << boundary;
            EXPECT_EQ(start, 0);
            EXPECT_EQ(end, 2);
        }
    }
    int start = -1;
    int end = -1;
    EXPECT_EQ(text.textAtOffset(1, QAccessible::CharBoundary, &start, &end), "a");
    EXPECT_EQ(text.text(0, -1), "ca");
    // A reader's own editing goes through the box, as typing does.
    entry->editableTextInterface()->insertText(2, "t");
    EXPECT_EQ(box->text(), "cat");
    text.setSelection(0, 0, 1);
    EXPECT_EQ(box->selectedText(), "c");
    int selectionStart = 0;
    int selectionEnd = 0;
    text.selection(0, &selectionStart, &selectionEnd);
    EXPECT_EQ(std::pair(selectionStart, selectionEnd), std::pair(0, 1));
    // Each character where it is drawn, left to right along the box.
    const QRect first = text.characterRect(0);
    const QRect second = text.characterRect(1);
    EXPECT_TRUE(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(first.center()));
    EXPECT_GT(second.left(), first.left());
    EXPECT_EQ(text.offsetAtPoint(second.center()), 1);
}

TEST_F(ReaderKeys, TheBoxSaysWhenItIsEmpty) {
    EXPECT_EQ(entry->text(QAccessible::Description), "Empty");
    press(1);
    EXPECT_EQ(entry->text(QAccessible::Description), "");
    press(5);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(entry->text(QAccessible::Description), "Empty");
}

TEST_F(ReaderKeys, AreToldTheLetterPressedReturnInTheBoxAndAnEmptyEnter) {
    press(1);
    press(5);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "ca");  // Return sends nothing
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton);
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton);
    EXPECT_EQ(heard, (std::vector<QString>{"c, the word so far: c", "a, the word so far: ca",
                                           "Return does not send the word. Press ENTER to send it.",
                                           "ca, not found in this round", "Nothing to send: the word is empty."}));
}

// The clock's text is read as it is now, and its name holds it.
TEST_F(ReaderKeys, TheClockReadsTheSecondsLeft) {
    testing::Tick(*window, "Timer1");
    auto* clock = Child<QLabel>(*window, "Label3");
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(clock);
    ASSERT_NE(label->textInterface(), nullptr);
    EXPECT_EQ(label->textInterface()->text(0, -1), clock->text());
    EXPECT_EQ(label->text(QAccessible::Name), "Seconds left " + clock->text());
}

class AnnouncerLine : public MainWindowFixture {};

// Shown with its window before a message, a notification would be said as an empty one.
TEST_F(AnnouncerLine, ComesUpWithItsFirstMessageAndHoldsItAsABrailleLine) {
    open({"at"}, {"cantor"});
    window->show();
    auto* announcer = window->findChild<Announcer*>("Announcer");
    ASSERT_NE(announcer, nullptr);
    EXPECT_FALSE(announcer->isVisible());
    announcer->say("at, 100 points");
    EXPECT_TRUE(announcer->isVisible());
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    EXPECT_EQ(notification->text(QAccessible::Name), "at, 100 points");
    ASSERT_EQ(notification->childCount(), 1);
    QAccessibleInterface* line = notification->child(0);
    EXPECT_EQ(line->role(), QAccessible::StaticText);
    EXPECT_EQ(line->parent(), notification);
    EXPECT_EQ(notification->indexOfChild(line), 0);
    EXPECT_FALSE(line->state().invisible);
    // No name, so a reader does not speak it again; a text that the name does not hold, so
    // that it goes to the braille display.
    EXPECT_EQ(line->text(QAccessible::Name), "");
    ASSERT_NE(line->textInterface(), nullptr);
    const QString braille = line->textInterface()->text(0, -1);
    EXPECT_TRUE(braille.startsWith("at, 100 points"));
    EXPECT_FALSE(notification->text(QAccessible::Name).contains(braille));
}

}  // namespace
}  // namespace zentrova
