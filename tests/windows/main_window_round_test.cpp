// A whole round played on the real widgets: clicks, typing, Backspace, ticks, the
// answers told and the reveal.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "tests/support/window_fixture.h"
#include "windows/reader/announcer.h"
#include "windows/widgets/slot_label.h"
#include "windows/widgets/twips.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::RoundFixture;
using testing::Tick;

// Plays rounds on the real widgets with the letters n, c, r, o, t, a and the words at, cat, ant,
// tan and actor. Letters go in by click or key, enter() submits them, and the tests read the
// outcome from the slots, the score, the message line and the names told to a screen reader.
// Tick() takes the place of waiting: Timer1 counts the round down, and Timer2 brings in the next
// round after New Game is clicked. Column 1 holds the words of two letters and column 2 those of
// three, hence the numbers of kTwo and kThree.
constexpr WordColumn kTwo{1}, kThree{2};

class MainRound : public RoundFixture {
protected:
    // The index is the button's place in "ncrota": 0 is n, 1 is c, 2 is r, 3 is o, 4 is t and 5 is
    // a.
    QAbstractButton* letter(int i) const { return Child<QAbstractButton>(*window, QString("Command2(%1)").arg(i)); }
    QLineEdit* entry() const { return Child<QLineEdit>(*window, "Text1"); }
    // Clicks the ENTER button, because Return in the entry box submits nothing.
    void enter() const { QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton); }
    QString score() const { return Child<QLabel>(*window, "Label1")->text(); }
    void type(const char* word) const { QTest::keyClicks(entry(), word); }
    QLabel* message() const { return Child<QLabel>(*window, "RoundMessage"); }
    // What the message line shows, or "(none)" while it is hidden.
    QString shown() const { return message()->isVisible() ? message()->text() : QString("(none)"); }
    // Goes on from the time now left, so tickTo(0) after tickTo(10) sends ten ticks, and none are
    // sent if the time is already there. Each tick has to lower TimeLeft(), or the loop would not
    // end.
    void tickTo(int secondsLeft) const {
        while (window->game()->TimeLeft() > secondsLeft) Tick(*window, "Timer1");
    }
    // The letters come in button order, not in the order pressed: with buttons 1, 4 and 5 disabled
    // the result is "cta".
    QString dimmed() const {
        QString letters;
        for (int i = 0; i < kLetterCount; ++i) {
            if (!letter(i)->isEnabled()) letters += letter(i)->text();
        }
        return letters;
    }
};

TEST_F(MainRound, SlotsStandUnderOneAnotherInTheirColumns) {
    for (int i = 0; i < kLetterCount; ++i) EXPECT_EQ(letter(i)->text(), QString("ncrota").at(i));
    ASSERT_NE(window->slotLabel(kThree, 3), nullptr);
    EXPECT_EQ(window->slotLabel(kThree, 4), nullptr);
    // Each slot lies 405 twips below the last, its height of 375 and a gap of 30. Counted from the
    // template at 195, element 1 stands at 195 + 405 = 600, element 2 at 1005 and element 3 at
    // 1410.
    const std::vector<int> tops{600, 1005, 1410};
    for (int element = 1; element <= 3; ++element) {
        QLabel* slot = window->slotLabel(kThree, element);
        EXPECT_EQ(slot->geometry(), TwipsRect(1376, tops[static_cast<std::size_t>(element - 1)], 700, 375));
        EXPECT_TRUE(slot->isVisible());
        EXPECT_EQ(slot->text(), "");
        // Element 0 is the column's template; a slot has to take over its style and font.
        EXPECT_EQ(slot->styleSheet(), window->slotLabel(kThree, 0)->styleSheet());
        EXPECT_EQ(slot->font(), window->slotLabel(kThree, 0)->font());
        EXPECT_EQ(slot->textFormat(), Qt::PlainText);  // words from the files are never markup
    }
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(Child<QLabel>(*window, "Label11")->text(), "");
}

TEST_F(MainRound, ClickingLettersBuildsTheWordAndEnterScoresIt) {
    QTest::mouseClick(letter(1), Qt::LeftButton);  // c
    QTest::mouseClick(letter(5), Qt::LeftButton);  // a
    QTest::mouseClick(letter(4), Qt::LeftButton);  // t
    EXPECT_EQ(entry()->text(), "cat");
    // A clicked letter is used up until the word is entered, which clears the box and gives the
    // button back, as checked below.
    EXPECT_FALSE(letter(1)->isEnabled());
    enter();
    // The column keeps its words in the order cat, ant, tan, so cat fills element 1 although any
    // of the three may be found first.
    EXPECT_EQ(window->slotLabel(kThree, 1)->text(), "cat");
    EXPECT_EQ(score(), "200");
    EXPECT_EQ(entry()->text(), "");
    EXPECT_TRUE(letter(1)->isEnabled());
    EXPECT_EQ(window->slotLabel(kThree, 1)->accessibleName(), "Word of 3 letters: cat");
    EXPECT_EQ(window->slotLabel(kThree, 2)->accessibleName(), "Word of 3 letters, not found yet");
}

TEST_F(MainRound, TypedWordsCountAndWrongOnesOnlyClear) {
    QTest::keyClicks(entry(), "at");
    enter();
    EXPECT_EQ(window->slotLabel(kTwo, 1)->text(), "at");
    EXPECT_EQ(score(), "100");
    // The letters can spell rat, but it is not a word of this round: it costs no points and is
    // only cleared from the box.
    QTest::keyClicks(entry(), "rat");
    enter();
    EXPECT_EQ(score(), "100");
    EXPECT_EQ(entry()->text(), "");
}

TEST_F(MainRound, EnterInTheEntryBoxDoesNotSubmit) {
    QTest::keyClicks(entry(), "at");
    QTest::keyClick(entry(), Qt::Key_Return);
    EXPECT_EQ(entry()->text(), "at");
    EXPECT_EQ(window->slotLabel(kTwo, 1)->text(), "");
}

TEST_F(MainRound, TheCountdownRevealsEverySlotAndDisablesEnter) {
    Tick(*window, "Timer1");
    EXPECT_EQ(Child<QLabel>(*window, "Label3")->text(), QString::number(kRoundSeconds - 1));
    // Starts at 1 because one tick has been sent above, so the round gets kRoundSeconds ticks in
    // all.
    for (int tick = 1; tick < kRoundSeconds; ++tick) Tick(*window, "Timer1");
    EXPECT_EQ(Child<QLabel>(*window, "Label3")->text(), "0");
    EXPECT_EQ(window->slotLabel(kTwo, 1)->text(), "at");
    EXPECT_EQ(window->slotLabel(kThree, 3)->text(), "tan");
    EXPECT_FALSE(Child<QWidget>(*window, "Command3")->isEnabled());
    EXPECT_FALSE(Child<QTimer>(*window, "Timer1")->isActive());
}

TEST_F(MainRound, TheNextRoundReplacesTheSlots) {
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    EXPECT_EQ(Child<QLabel>(*window, "Label11")->text(), "Loading Words . . .");
    Tick(*window, "Timer2");
    // The old slots have to be gone or used again: five left over from the last round would make
    // 16 labels instead of 11.
    EXPECT_EQ(Child<QWidget>(*window, "Frame2")->findChildren<QLabel*>().size(),
              5 + 1 + 5);  // templates, status, slots
}

// An accepted word the letters spell scores and is told, once a round, and fills no slot.
class MainRoundWithAcceptedWords : public MainRound {
protected:
    void SetUp() override {
        // Set before the base SetUp(), which prepares the round; given later, the words would not
        // reach it.
        acceptedText = "\r\ncant\r\nnor\r\n";
        MainRound::SetUp();
    }
};

TEST_F(MainRoundWithAcceptedWords, ScoresAndIsToldButFillsNoSlot) {
    type("cant");
    enter();
    EXPECT_EQ(shown(), "cant, 500 points, a bonus word");
    EXPECT_EQ(score(), "500");
    type("cant");
    enter();
    EXPECT_EQ(shown(), "cant, already found");
    EXPECT_EQ(score(), "500");
    for (const WordColumn column : kWordColumns) {
        // Walks a column from its first real slot until null marks the end.
        for (int element = 1; window->slotLabel(column, element); ++element) {
            EXPECT_EQ(window->slotLabel(column, element)->text(), "") << column.number << "," << element;
        }
    }
    tickTo(0);
    // A bonus word counts in the score but not among the words found: 500 points, yet 0 of 5.
    EXPECT_EQ(shown(), "Time is up. Your score: 500. You found 0 of 5 words.");
}

// Every answer on the message line, and to a screen reader in the same words, until
// the next answer or the next round.
TEST_F(MainRound, EveryAnswerIsShownAndSaidAlike) {
    std::vector<QString> heard;
    QObject::connect(window->findChild<Announcer*>("Announcer"), &Announcer::said,
                     [&](const QString& said) { heard.push_back(said); });
    struct Step {
        const char* typed;
        const char* answer;
    };
    // "Cat" gets the same answer as the second "cat", since a capital goes in as the button's
    // letter. The rows depend on their order: only the first cat scores.
    for (const Step& step : {Step{"cat", "cat, 200 points"}, Step{"cat", "cat, already found"},
                             Step{"Cat", "cat, already found"}, Step{"rat", "rat, not found in this round"}}) {
        type(step.typed);
        enter();
        EXPECT_EQ(shown(), step.answer);
        EXPECT_EQ(heard.back(), step.answer);
    }
    EXPECT_EQ(score(), "200");
    enter();  // nothing entered: nothing new to tell
    EXPECT_EQ(shown(), "rat, not found in this round");
    QTest::mouseClick(letter(0), Qt::LeftButton);
    EXPECT_EQ(shown(), "rat, not found in this round");

    tickTo(kLastSeconds);
    EXPECT_EQ(shown(), "10 seconds left");
    EXPECT_EQ(heard.back(), "10 seconds left");
    tickTo(0);
    EXPECT_EQ(shown(), "Time is up. Your score: 200. You found 1 of 5 words.");
    EXPECT_EQ(heard.back(), shown());
    const std::size_t told = heard.size();

    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    // The line is emptied as soon as New Game is clicked, before Timer2 has brought the new round.
    EXPECT_EQ(shown(), "(none)");
    Tick(*window, "Timer2");
    EXPECT_EQ(shown(), "(none)");
    // Exactly one more text is said, while the message line stays hidden: the start of a round is
    // told by voice only.
    EXPECT_EQ(heard.size(), told + 1);  // the new round's letters, for the ear alone
}

TEST_F(MainRound, FindingEveryWordIsTold) {
    for (const char* word : {"at", "cat", "ant", "tan"}) {
        type(word);
        enter();
    }
    EXPECT_EQ(shown(), "tan, 200 points");
    type("actor");
    enter();
    EXPECT_EQ(shown(), "actor, 1000 points. You found every word!");
    tickTo(0);
    // 100 for at, three times 200 for cat, ant and tan, and 1000 for actor make 1700. Finding the
    // last word does not end the round, so the time is still run down.
    EXPECT_EQ(shown(), "Time is up. Your score: 1700. You found all 5 words.");
}

// Every message stands whole on the message line.
TEST_F(MainRound, TheLongestMessagesFitTheMessageLine) {
    type("acnrot");  // six letters, not in the round
    enter();
    // A copy taken while the answer to the six letters is shown, to check at the end that this
    // message needed no font smaller than the layout's 11.25 points.
    const QFont layoutFont = message()->font();
    tickTo(0);
    // The list is built before the loop changes the label, so message()->text() is the real
    // closing message. 2147483647, the largest 32-bit signed int, stands for the widest score.
    for (const QString& text : {QString("actor, 1000 points. You found every word!"), message()->text(),
                                QString("Time is up. Your score: 2147483647. You found 999 of 999 words.")}) {
        message()->setText(text);
        // The font is read again after setText(), so each text is measured in the font it is shown
        // in.
        EXPECT_LE(QFontMetrics(message()->font()).horizontalAdvance(text), message()->contentsRect().width())
            << text.toStdString();
    }
    EXPECT_EQ(layoutFont.pointSizeF(), 11.25);
}

// At the end the words found keep the slots' look, and those shown for the player are
// white and slanted, and say so to a reader.
TEST_F(MainRound, TheEndShowsFoundAndMissedWordsApart) {
    type("ant");
    enter();
    tickTo(0);
    QLabel* found = window->slotLabel(kThree, 2);
    QLabel* missed = window->slotLabel(kThree, 1);
    EXPECT_EQ(found->text(), "ant");
    EXPECT_EQ(missed->text(), "cat");
    EXPECT_FALSE(IsSlotRevealed(found));
    EXPECT_TRUE(IsSlotRevealed(missed));
    EXPECT_FALSE(found->font().italic());
    EXPECT_TRUE(missed->font().italic());
    EXPECT_EQ(found->accessibleName(), "Word of 3 letters: ant");
    EXPECT_EQ(missed->accessibleName(), "Word of 3 letters: cat, shown at the end");
    const QImage foundLook = found->grab().toImage(), missedLook = missed->grab().toImage();
    // Four pixels from the right edge at half height lies beside a three-letter word, so the pixel
    // shows the slot's background and not its text.
    EXPECT_EQ(foundLook.pixelColor(foundLook.width() - 4, foundLook.height() / 2), QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(missedLook.pixelColor(missedLook.width() - 4, missedLook.height() / 2), QColor(0xFF, 0xFF, 0xFF));

    // The next round's slots, old labels among them, start plain.
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    Tick(*window, "Timer2");
    for (int element = 1; element <= 3; ++element) {
        QLabel* slot = window->slotLabel(kThree, element);
        EXPECT_FALSE(IsSlotRevealed(slot)) << element;
        EXPECT_FALSE(slot->font().italic()) << element;
        EXPECT_EQ(slot->accessibleName(), "Word of 3 letters, not found yet");
    }
}

// Letters pressed after the time is up are not carried into the next round.
TEST_F(MainRound, ANewRoundStartsWithAnEmptyBoxAndSixLiveLetters) {
    tickTo(0);
    // The letter buttons still work when the time is up, which is how "ca" gets into the box that
    // the new round must clear.
    QTest::mouseClick(letter(1), Qt::LeftButton);
    QTest::mouseClick(letter(5), Qt::LeftButton);
    ASSERT_EQ(entry()->text(), "ca");
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    Tick(*window, "Timer2");
    EXPECT_EQ(entry()->text(), "");
    EXPECT_EQ(dimmed(), "");
    EXPECT_TRUE(Child<QWidget>(*window, "Command3")->isEnabled());
}

struct TakeBackRow {
    const char* name;
    const char* focus;  // the control that has the focus when Backspace comes
};

// GoogleTest finds this through the namespace of TakeBackRow and prints the row's name; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const TakeBackRow& row, std::ostream* out) { *out << row.name; }

// MainRound is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Backspace : public MainRound, public ::testing::WithParamInterface<TakeBackRow> {};

// c and a clicked, t typed: Backspace takes t, then a, whose button comes back, wherever the focus is.
TEST_P(Backspace, TakesTheLastLetterBackFromAnyControl) {
    // Only an active window gives its controls the focus; without this, focusWidget() would not
    // return the control set below.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(letter(1), Qt::LeftButton);
    QTest::mouseClick(letter(5), Qt::LeftButton);
    type("t");
    QWidget* focus = Child(*window, GetParam().focus);
    // Set after the clicks and the typing, as these may move the focus themselves.
    focus->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focus);
    QTest::keyClick(focus, Qt::Key_Backspace);
    EXPECT_EQ(entry()->text(), "ca");
    EXPECT_EQ(dimmed(), "ca");
    QTest::keyClick(focus, Qt::Key_Backspace);
    EXPECT_EQ(entry()->text(), "c");
    EXPECT_EQ(dimmed(), "c");
    QTest::keyClick(focus, Qt::Key_Backspace);
    // Three letters were entered, so this fourth Backspace meets an empty box and must change
    // nothing.
    QTest::keyClick(focus, Qt::Key_Backspace);
    EXPECT_EQ(entry()->text(), "");
    EXPECT_EQ(dimmed(), "");
    // The two sounds belong to the clicks on c and a; neither the typed t nor any Backspace adds
    // one.
    EXPECT_EQ(std::count(played.begin(), played.end(), folder.path() / "audio" / "alphabets.wav"), 2)
        << "Backspace makes no sound";
}

// Command2(4) is t's own button. A disabled widget cannot take the focus, so this row also needs a
// typed letter to leave its button enabled.
INSTANTIATE_TEST_SUITE_P(Focus, Backspace,
                         ::testing::Values(TakeBackRow{"OnALetterButton", "Command2(4)"},
                                           TakeBackRow{"OnAnotherLetterButton", "Command2(0)"},
                                           TakeBackRow{"InTheEntryBox", "Text1"}, TakeBackRow{"OnEnter", "Command3"},
                                           TakeBackRow{"OnNewGame", "Command1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A typed letter goes in as the button shows it, whatever its case, and scores.
TEST_F(MainRound, TypedCapitalsGoInAsTheButtonsLetters) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    entry()->setFocus();
    QTest::keyClicks(entry(), "CaT");
    EXPECT_EQ(entry()->text(), "cat");
    QTest::keyClicks(entry(), "X");  // on no button: as typed
    EXPECT_EQ(entry()->text(), "catX");
    entry()->clear();
    letter(0)->setFocus();
    // The key goes to the button for n, which has the focus, and still has to land in the entry
    // box as "a"; the T typed into the box itself then completes "at".
    QTest::keyClicks(letter(0), "A");
    QTest::keyClicks(entry(), "T");
    EXPECT_EQ(entry()->text(), "at");
    enter();
    EXPECT_EQ(score(), "100");
}

TEST_F(MainRound, AccessibleNamesFollowTheGame) {
    EXPECT_EQ(letter(1)->accessibleName(), "Letter c");
    Tick(*window, "Timer1");
    // The name is rebuilt with each tick, so a reader hears the seconds left and not a bare
    // number.
    EXPECT_EQ(Child<QLabel>(*window, "Label3")->accessibleName(), QString("Seconds left %1").arg(kRoundSeconds - 1));
    EXPECT_EQ(Child<QLabel>(*window, "Label1")->accessibleName(), "Score 0");
}

}  // namespace
}  // namespace zentrova
