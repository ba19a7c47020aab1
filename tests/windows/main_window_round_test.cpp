// A whole round played on the real widgets: clicks, typing, ticks and the reveal.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "tests/support/window_fixture.h"
#include "windows/widgets/twips.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::RoundFixture;
using testing::Tick;

constexpr WordColumn kTwo{1}, kThree{2};

class MainRound : public RoundFixture {
protected:
    QAbstractButton* letter(int i) const { return Child<QAbstractButton>(*window, QString("Command2(%1)").arg(i)); }
    QLineEdit* entry() const { return Child<QLineEdit>(*window, "Text1"); }
    void enter() const { QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton); }
    QString score() const { return Child<QLabel>(*window, "Label1")->text(); }
};

TEST_F(MainRound, SlotsStandUnderOneAnotherInTheirColumns) {
    for (int i = 0; i < kLetterCount; ++i) EXPECT_EQ(letter(i)->text(), QString("ncrota").at(i));
    ASSERT_NE(window->slotLabel(kThree, 3), nullptr);
    EXPECT_EQ(window->slotLabel(kThree, 4), nullptr);
    const std::vector<int> tops{600, 1005, 1410};
    for (int element = 1; element <= 3; ++element) {
        QLabel* slot = window->slotLabel(kThree, element);
        EXPECT_EQ(slot->geometry(), TwipsRect(1376, tops[static_cast<std::size_t>(element - 1)], 700, 375));
        EXPECT_TRUE(slot->isVisible());
        EXPECT_EQ(slot->text(), "");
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
    EXPECT_FALSE(letter(1)->isEnabled());
    enter();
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
    EXPECT_EQ(Child<QWidget>(*window, "Frame2")->findChildren<QLabel*>().size(),
              5 + 1 + 5);  // templates, status, slots
}

TEST_F(MainRound, AccessibleNamesFollowTheGame) {
    EXPECT_EQ(letter(1)->accessibleName(), "Letter c");
    Tick(*window, "Timer1");
    EXPECT_EQ(Child<QLabel>(*window, "Label3")->accessibleName(), QString("Seconds left %1").arg(kRoundSeconds - 1));
    EXPECT_EQ(Child<QLabel>(*window, "Label1")->accessibleName(), "Score 0");
}

}  // namespace
}  // namespace zentrova
