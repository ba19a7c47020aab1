// What a screen reader is told in a round, the tree it walks, and the entry box's focus.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>

#include "tests/support/different_pixels.h"
#include "tests/support/window_fixture.h"
#include "windows/about_window.h"
#include "windows/help/help_gateway.h"
#include "windows/help/help_viewer.h"
#include "windows/reader/accessibility.h"
#include "windows/reader/announcer.h"
#include "windows/reader/round_commentary.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::DifferentPixels;
using testing::MainWindowFixture;
using testing::RoundFixture;
using testing::Tick;

// The message is built by the row's own initializer, so the text function runs while the
// parameters are made, before a test body starts. Such functions can therefore be given here only
// if they need no window or fixture.
struct MessageRow {
    const char* name;
    QString message;
    const char* expected;
};

// GoogleTest finds this overload through the namespace of MessageRow, so it has to stay beside the
// type. Without it a failure would print the row as raw bytes.
void PrintTo(const MessageRow& row, std::ostream* out) { *out << row.name; }

class RoundMessages : public ::testing::TestWithParam<MessageRow> {};

TEST_P(RoundMessages, SayWhatTheScreenShows) { EXPECT_EQ(GetParam().message, GetParam().expected); }

// Argument orders differ: RoundEndText takes the score, the words found, then the total, while
// ColumnSummary takes the column, the total, the words found and, if given, those shown at the
// end. A column's value is one less than its word length, so WordColumn{2} reads as 3 letters. The
// row names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundMessages,
    ::testing::Values(
        MessageRow{"WordFound", WordResultText(WordResult::Kind::Found, "house", 1000), "house, 1000 points"},
        // A word filed twice fills two slots and scores twice for one entry.
        MessageRow{"WordFiledTwice", WordResultText(WordResult::Kind::Found, "tot", 400), "tot, 400 points"},
        MessageRow{"WordNotFound", WordResultText(WordResult::Kind::NotInRound, "hsoe", 0),
                   "hsoe, not found in this round"},
        MessageRow{"RoundStart", RoundStartText({"n", "c", "r", "o", "t", "a"}, 5),
                   "New round. Letters n, c, r, o, t, a. 5 words to find."},
        MessageRow{"RoundOfOneWord", RoundStartText({"a", "b", "c", "d", "e", "f"}, 1),
                   "New round. Letters a, b, c, d, e, f. 1 word to find."},
        MessageRow{"LastSeconds", SecondsLeftText(10), "10 seconds left"},
        MessageRow{"OneSecond", SecondsLeftText(1), "1 second left"},
        MessageRow{"RoundEnd", RoundEndText(1700, 3, 5), "Time is up. Your score: 1700. You found 3 of 5 words."},
        MessageRow{"ColumnBeforeARound", ColumnSummary(WordColumn{2}, 0, 0), "Words of 3 letters, none this round"},
        MessageRow{"ColumnPartlyFound", ColumnSummary(WordColumn{4}, 5, 2), "Words of 5 letters, 2 of 5 found"},
        MessageRow{"ColumnAfterTheEnd", ColumnSummary(WordColumn{4}, 5, 2, 3),
                   "Words of 5 letters, 2 of 5 found, 3 shown at the end"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the announcer says, in order; the AT-SPI events it sends are checked on a
// real bus by the screen reader test.
class Heard {
public:
    // Records from the moment it is made; what was said earlier is lost. The slot keeps `this`, so
    // the object must not be copied or moved elsewhere while the announcer can still speak.
    explicit Heard(const Main& window) {
        auto* announcer = window.findChild<Announcer*>("Announcer");
        // An ASSERT cannot be used in a constructor, as it returns a value-less result. The check
        // that follows keeps connect from a null sender, and the messages then stay empty.
        EXPECT_NE(announcer, nullptr);
        if (announcer)
            QObject::connect(announcer, &Announcer::said, [this](const QString& m) { messages.push_back(m); });
    }
    std::vector<QString> messages;
};

// The tests count on the round the base fixture opens: letters n, c, r, o, t, a on Command2(0) to
// Command2(5), and the words at, cat, ant, tan and actor.
class ReaderRound : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so without this check
        // the next line could use a window that was never set up.
        if (HasFatalFailure()) return;
        // Connected after the base has started its round, so that round's opening message is not
        // in the list. A test that wants to hear one has to start another round.
        heard = std::make_unique<Heard>(*window);
    }
    // Types into the box and sends with the button. Calls can follow one another because sending
    // leaves the box empty: "rat" after "cat" is reported as "rat", not "catrat". An empty word
    // types nothing and just presses the button.
    void enter(const char* word) {
        QTest::keyClicks(Child(*window, "Text1"), word);
        QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton);
    }
    // Asked for anew at each call, so it follows the window the fixture holds now. Qt owns the
    // interface; callers must not delete it.
    QAccessibleInterface* wordFrame() const { return QAccessible::queryAccessibleInterface(Child(*window, "Frame2")); }

    std::unique_ptr<Heard> heard;  // from the round's start on
};

TEST_F(ReaderRound, IsToldEachResultOfTheRoundInTurn) {
    // A second round, as New Game starts one.
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    // The click only leaves the start waiting on Timer2; this tick builds the round and brings its
    // opening message.
    Tick(*window, "Timer2");
    enter("cat");
    enter("rat");
    enter("");
    // Runs the clock right down to the end of the round, which brings both the warning at 10
    // seconds and the final message.
    for (int tick = 0; tick < kRoundSeconds; ++tick) Tick(*window, "Timer1");
    // The whole list is compared, so an extra message fails as surely as a lost one. Only "cat"
    // scores: "rat" and the empty entry add nothing, which gives 200 points and 1 of 5 words.
    EXPECT_EQ(heard->messages,
              (std::vector<QString>{"New round. Letters n, c, r, o, t, a. 5 words to find.", "cat, 200 points",
                                    "rat, not found in this round", "Nothing to send: the word is empty.",
                                    "10 seconds left", "Time is up. Your score: 200. You found 1 of 5 words."}));
}

TEST_F(ReaderRound, HearsTheSameWordTwiceAndTheLetterAButtonPutIn) {
    enter("at");
    enter("at");
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command2(1)"), Qt::LeftButton);
    // A used letter's button puts nothing in: nothing is said.
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command2(1)"), Qt::LeftButton);
    // The second "at" gets a message without points. The letter message reads "c" alone because
    // the box was emptied by the two entries before it.
    EXPECT_EQ(heard->messages, (std::vector<QString>{"at, 100 points", "at, already found", "c, the word so far: c"}));
}

TEST_F(ReaderRound, TheAnnouncerIsANotificationThatChangesNothingOnTheScreen) {
    auto* announcer = window->findChild<Announcer*>("Announcer");
    ASSERT_NE(announcer, nullptr);
    EXPECT_EQ(announcer->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(announcer)->role(), QAccessible::Notification);
    // Grabbed before the first message, as the reference for both. The announcer is visible in the
    // later grabs, so equal pixels mean that it leaves no mark even while shown.
    const QImage before = window->grab().toImage();
    for (const char* message : {"a first message", "a second, longer message of the round"}) {
        announcer->say(message);
        EXPECT_TRUE(announcer->isVisible());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name), message);
        EXPECT_EQ(window->grab().toImage(), before) << message;
    }
    // Each message comes up anew, the same one twice too.
    announcer->say("a second, longer message of the round");
    // Two from the loop and one for the repeat. An announcer that spoke only when its text changed
    // would give 2 here.
    EXPECT_EQ(heard->messages.size(), 3u);
}

// Checks the tree in both directions: each child reached from its parent must name that parent and
// be found at the same index, since a reader moves up and sideways as well as down.
TEST_F(ReaderRound, WalksFiveColumnsOfSlotsWithTheirCounts) {
    // Fills one slot, so the column of 3 letters has both a found word and open ones to read: 1 of
    // 3.
    enter("cat");
    QAccessibleInterface* frame = wordFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Grouping);
    EXPECT_EQ(frame->text(QAccessible::Name), "Words to find");
    // "at"; "cat", "ant", "tan"; none of 4; "actor"; none of 6; then the status line.
    const std::vector<QString> summaries{"Words of 2 letters, 0 of 1 found", "Words of 3 letters, 1 of 3 found",
                                         "Words of 4 letters, none this round", "Words of 5 letters, 0 of 1 found",
                                         "Words of 6 letters, none this round"};
    // Five columns, for words of 2 to 6 letters, and the status line after them. Columns without
    // words this round still count, so a column's index does not shift with the word list.
    ASSERT_EQ(frame->childCount(), 6);
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface* column = frame->child(i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->role(), QAccessible::List);
        EXPECT_EQ(column->text(QAccessible::Name), summaries[static_cast<std::size_t>(i)]);
        // Also its text, which a reader's review of the window shows.
        ASSERT_NE(column->textInterface(), nullptr);
        // An end of -1 stands for the end of the text, so this reads all of it.
        EXPECT_EQ(column->textInterface()->text(0, -1), summaries[static_cast<std::size_t>(i)]);
        EXPECT_EQ(column->parent(), frame);
        EXPECT_EQ(frame->indexOfChild(column), i);
        for (int item = 0; item < column->childCount(); ++item) {
            QAccessibleInterface* slot = column->child(item);
            EXPECT_EQ(slot->role(), QAccessible::ListItem);
            EXPECT_EQ(slot->parent(), column);
            EXPECT_EQ(column->indexOfChild(slot), item);
            // Both rect and childAt use screen coordinates. The centre of a slot must lead back to
            // that same slot, or pointing at a word would read another one.
            EXPECT_EQ(column->childAt(slot->rect().center().x(), slot->rect().center().y()), slot);
        }
    }
    // Kept and used again after the reveal, so the same interface has to give the new texts rather
    // than those from when it was fetched.
    QAccessibleInterface* three = frame->child(1);
    EXPECT_EQ(three->child(0)->text(QAccessible::Name), "Word of 3 letters: cat");
    EXPECT_EQ(three->child(1)->text(QAccessible::Name), "Word of 3 letters, not found yet");
    // Compares the widget behind the interface, which shows that the sixth child is the status
    // label itself.
    EXPECT_EQ(frame->child(5)->object(), Child(*window, "Label11"));

    // After the reveal a column tells the words found from those shown for the player.
    for (int tick = 0; tick < kRoundSeconds; ++tick) Tick(*window, "Timer1");
    // The reveal fills the slots for "ant" and "tan" but does not raise the number found: it stays
    // 1 of 3, with the other 2 counted apart.
    EXPECT_EQ(three->text(QAccessible::Name), "Words of 3 letters, 1 of 3 found, 2 shown at the end");
    EXPECT_EQ(three->child(0)->text(QAccessible::Name), "Word of 3 letters: cat");
    EXPECT_EQ(three->child(1)->text(QAccessible::Name), "Word of 3 letters: ant, shown at the end");
}

TEST_F(ReaderRound, ANewRoundTakesTheOldSlotsOutOfTheColumns) {
    // Used only before the new lists are opened. Afterwards the frame and its column are fetched
    // again.
    QAccessibleInterface* three = wordFrame()->child(1);
    ASSERT_EQ(three->childCount(), 3);
    // Of the new words only "cat" has 3 letters, so that column must go from 3 slots to 1. Slots
    // left from the old round would show up in the count.
    open({"at", "cat"}, {"cantor"});
    window->show();
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    Tick(*window, "Timer2");
    EXPECT_EQ(wordFrame()->child(1)->childCount(), 1);
    EXPECT_EQ(wordFrame()->child(1)->text(QAccessible::Name), "Words of 3 letters, 0 of 1 found");
}

// Holds a function rather than a widget, because rows are made before the test body runs. The
// window is built when the test calls `open`, and the caller does not own the pointer it gets.
struct WindowRow {
    const char* name;
    std::function<QWidget*()> open;
    const char* title;
};

void PrintTo(const WindowRow& row, std::ostream* out) { *out << row.name; }

class ReaderWindows : public ::testing::TestWithParam<WindowRow> {};

// About and the help viewer are windows with their titles to a reader, not fillers.
TEST_P(ReaderWindows, AreWindowsNamedByTheirTitles) {
    // Has to come before the query: Qt keeps the interface it first makes for an object, so one
    // made earlier would go on answering.
    InstallAccessibility();
    QWidget* window = GetParam().open();
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->role(), QAccessible::Window);
    // The comparison is exact, down to the two spaces that About's title begins with.
    EXPECT_EQ(shown->text(QAccessible::Name), GetParam().title);
    window->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, ReaderWindows,
                         ::testing::Values(WindowRow{"About",
                                                     [] {
                                                         // Static, so that the returned pointer stays valid
                                                         // after the lambda ends; it is built on the first
                                                         // call. The viewer in the next row is held the same
                                                         // way.
                                                         static About about;
                                                         about.show();
                                                         return static_cast<QWidget*>(&about);
                                                     },
                                                     "  About Zentrova 2.0"},
                                           WindowRow{"HelpViewer",
                                                     [] {
                                                         static HelpViewer viewer;
                                                         viewer.showContents(ZENTROVA_HELP_FILE);
                                                         return static_cast<QWidget*>(&viewer);
                                                     },
                                                     "Zentrova Help"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderHelp, ThePageIsNamedAndReadByLineWithTheArrowKeys) {
    HelpViewer viewer;
    viewer.showContents(ZENTROVA_HELP_FILE);
    // Qt reports a focus widget only while one of the program's windows is active, so the focus
    // check below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    QTextBrowser* page = viewer.browser();
    EXPECT_EQ(QApplication::focusWidget(), page);
    EXPECT_EQ(page->accessibleName(), "Help page");
    const int start = page->textCursor().blockNumber();
    QTest::keyClick(page, Qt::Key_Down);
    // The sum grows whether Down enters the next paragraph or a wrapped line of the same one. From
    // block 0, the next block gives 1 + 0, and a wrapped line starting at character 60 gives 0 +
    // 60.
    EXPECT_GT(page->textCursor().blockNumber() + page->textCursor().positionInBlock(), start);
    EXPECT_TRUE(page->isReadOnly());
}

// A reader walks the page a line at a time, forwards and back, as the viewer
// wraps it; the table of points reads a cell to a line.
TEST(ReaderHelp, ThePageIsADocumentThatTilesIntoTheLinesShown) {
    HelpViewer viewer;
    viewer.showContents(ZENTROVA_HELP_FILE);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(viewer.browser());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::Document);
    EXPECT_TRUE(page->state().readOnly);
    QAccessibleTextInterface* text = page->textInterface();
    ASSERT_NE(text, nullptr);
    // A reader that found an editing interface here could offer to change the page, so a read-only
    // page must give none.
    EXPECT_EQ(page->editableTextInterface(), nullptr);

    // `end` is the offset just past the line, so it is also where the next line starts.
    struct Line {
        int start, end;
        QString text;
    };
    std::vector<Line> lines;
    const int count = text->characterCount();
    // The step is made in the body, from the end of the line just read. The two ASSERTs guard it:
    // the first allows no gap or overlap, the second stops a line of no length from looping for
    // ever.
    for (int offset = 0; offset < count;) {
        Line line{};
        line.text = text->textAtOffset(offset, QAccessible::LineBoundary, &line.start, &line.end);
        ASSERT_EQ(line.start, offset) << "the line after " << offset;
        ASSERT_GT(line.end, offset) << "the line after " << offset;
        offset = line.end;
        lines.push_back(line);
    }
    QString joined;
    for (const Line& line : lines) joined += line.text;
    const QString whole = text->text(0, count);
    // Holds only if each line's text includes its own line break; otherwise the joined text would
    // come out shorter than the whole.
    EXPECT_EQ(joined, whole);
    EXPECT_GT(lines.size(), static_cast<std::size_t>(whole.count('\n')));  // some paragraphs wrap
    // Qt's documents separate paragraphs with this character internally. The reader's text must
    // have plain line breaks in its place.
    EXPECT_FALSE(whole.contains(QChar::ParagraphSeparator));
    EXPECT_TRUE(whole.contains("\n4th\n5 letters\n1000\n"));

    // From the start of each line, the one before and the one after must be exactly those found in
    // the walk above. At the first and last line there is no neighbour, and the answer is an empty
    // text.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int start = 0;
        int end = 0;
        const QString before = text->textBeforeOffset(lines[i].start, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(before, i == 0 ? QString() : lines[i - 1].text) << "before line " << i;
        const QString after = text->textAfterOffset(lines[i].start, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(after, i + 1 == lines.size() ? QString() : lines[i + 1].text) << "after line " << i;
    }
}

// The entry box keeps the word being built however the focus comes into it.
struct FocusRow {
    const char* name;
    const char* from;  // the control that has the focus before the key
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const FocusRow& row, std::ostream* out) { *out << row.name; }

// MainWindowFixture already brings in the GoogleTest base class, so the parameter comes through
// WithParamInterface. TestWithParam would bring that base in a second time.
class EntryFocus : public MainWindowFixture, public ::testing::WithParamInterface<FocusRow> {};

TEST_P(EntryFocus, KeepsTheWordWithTheCursorAtItsEnd) {
    open({"at", "cat"}, {"cantor"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    Tick(*window, "Timer2");
    auto* entry = Child<QLineEdit>(*window, "Text1");
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command2(1)"), Qt::LeftButton);  // c
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command2(5)"), Qt::LeftButton);  // a
    // The starting control must be enabled to take the focus. Command2(4) holds the unused t,
    // while Command2(5) was used up by the a, which makes 4 the last letter that Tab can leave
    // from.
    QWidget* from = Child(*window, GetParam().from);
    from->setFocus();
    QTest::keyClick(from, GetParam().key, GetParam().modifiers);
    ASSERT_EQ(QApplication::focusWidget(), entry);
    EXPECT_EQ(entry->text(), "ca");
    // A QLineEdit normally selects all its text when Tab or Shift+Tab brings the focus in. The
    // next key would then replace "ca" and leave just "t"; the typing below checks that it adds to
    // the word instead.
    EXPECT_FALSE(entry->hasSelectedText());
    EXPECT_EQ(entry->cursorPosition(), 2);
    QTest::keyClick(entry, Qt::Key_T);
    EXPECT_EQ(entry->text(), "cat");
}

// Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so the second row sends that and
// not Key_Tab.
INSTANTIATE_TEST_SUITE_P(Keys, EntryFocus,
                         ::testing::Values(FocusRow{"TabFromTheLastLetter", "Command2(4)", Qt::Key_Tab, Qt::NoModifier},
                                           FocusRow{"ShiftTabFromEnter", "Command3", Qt::Key_Backtab,
                                                    Qt::ShiftModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

class EntryBoxLook : public MainWindowFixture {};

TEST_F(EntryBoxLook, ShowsAFocusMark) {
    open({"at"}, {"cantor"});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* entry = Child<QLineEdit>(*window, "Text1");
    // Moves the focus elsewhere first, so that the first picture is surely of the box without it.
    Child(*window, "Command3")->setFocus();
    const QImage without = entry->grab().toImage();
    entry->setFocus();
    const QImage with = entry->grab().toImage();
    // Round the edge, not only the one-pixel caret: count the pixels that differ.
    ASSERT_EQ(with.size(), without.size());
    // The limit is the length of the box's edge. For a box of 100 by 20 it is 240 pixels, while a
    // caret one pixel wide could change 20 at most.
    EXPECT_GT(DifferentPixels(with, without), 2 * (with.width() + with.height()));
}

}  // namespace
}  // namespace zentrova
