// The pieces a screen reader asks of the game's texts, and every text of the game answering
// every such question at every offset.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

#include "tests/support/window_fixture.h"
#include "windows/about_window.h"
#include "windows/help/help_viewer.h"
#include "windows/reader/text_boundaries.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::RoundFixture;

constexpr QAccessible::TextBoundaryType kChar = QAccessible::CharBoundary;
constexpr QAccessible::TextBoundaryType kWord = QAccessible::WordBoundary;
constexpr QAccessible::TextBoundaryType kSentence = QAccessible::SentenceBoundary;
constexpr QAccessible::TextBoundaryType kLine = QAccessible::LineBoundary;
constexpr QAccessible::TextBoundaryType kParagraph = QAccessible::ParagraphBoundary;
constexpr QAccessible::TextBoundaryType kWhole = QAccessible::NoBoundary;

const QAccessible::TextBoundaryType kEveryBoundary[] = {kChar, kWord, kSentence, kLine, kParagraph, kWhole};

struct SpanRow {
    const char* name;
    const char* text;
    int offset;
    QAccessible::TextBoundaryType boundary;
    TextSpan at, before, after;
};

void PrintTo(const SpanRow& row, std::ostream* out) { *out << row.name; }

class Spans : public ::testing::TestWithParam<SpanRow> {};

TEST_P(Spans, AreThePiecesAReaderExpects) {
    const SpanRow& row = GetParam();
    EXPECT_EQ(SpanAt(row.text, row.offset, row.boundary), row.at);
    EXPECT_EQ(SpanBefore(row.text, row.offset, row.boundary), row.before);
    EXPECT_EQ(SpanAfter(row.text, row.offset, row.boundary), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Spans,
    ::testing::Values(
        // The request that froze the game: the word at the end of "pl", as Ctrl+Left asks it.
        SpanRow{"WordAtTheEndOfTheBox", "pl", 2, kWord, {0, 2}, {0, 0}, {2, 2}},
        SpanRow{"WordInTheBox", "pl", 1, kWord, {0, 2}, {0, 0}, {2, 2}},
        SpanRow{"LineAtTheEndOfTheBox", "pl", 2, kLine, {0, 2}, {0, 0}, {2, 2}},
        SpanRow{"LineBeforeTheLastLetter", "pl", 1, kLine, {0, 2}, {0, 0}, {2, 2}},
        SpanRow{"CharacterAtTheEnd", "pl", 2, kChar, {2, 2}, {1, 2}, {2, 2}},
        SpanRow{"CharacterInside", "pl", 0, kChar, {0, 1}, {0, 0}, {1, 2}},
        SpanRow{"EmptyBoxWord", "", 0, kWord, {0, 0}, {0, 0}, {0, 0}},
        SpanRow{"EmptyBoxLine", "", 0, kLine, {0, 0}, {0, 0}, {0, 0}},
        SpanRow{"EmptyBoxCharacter", "", 0, kChar, {0, 0}, {0, 0}, {0, 0}},
        SpanRow{"OffsetsOutsideAreClamped", "pl", 9, kWord, {0, 2}, {0, 0}, {2, 2}},
        SpanRow{"NegativeOffset", "pl", -1, kChar, {0, 1}, {0, 0}, {1, 2}},
        // A word runs to the next word's start; what comes before the first is a piece too.
        SpanRow{"WordTakesItsBlanks", "  cat and dog", 5, kWord, {2, 6}, {0, 2}, {6, 10}},
        SpanRow{"BlanksBeforeTheFirstWord", "  cat", 1, kWord, {0, 2}, {0, 0}, {2, 5}},
        SpanRow{"ApostropheInAWord", "don't go", 3, kWord, {0, 6}, {0, 0}, {6, 8}},
        SpanRow{"PunctuationEndsAWord", "cat, dog", 4, kWord, {0, 5}, {0, 0}, {5, 8}},
        SpanRow{"Sentences", "New round. Letters a, p. Go!", 12, kSentence, {11, 25}, {0, 11}, {25, 28}},
        SpanRow{"SentenceAtTheEnd", "One. Two.", 9, kSentence, {5, 9}, {0, 5}, {9, 9}},
        SpanRow{"SentenceEndsAtALineBreak", "one\ntwo", 1, kSentence, {0, 4}, {0, 0}, {4, 7}},
        SpanRow{"Lines", "one\ntwo\nthree", 5, kLine, {4, 8}, {0, 4}, {8, 13}},
        SpanRow{"EmptyLastLine", "one\n", 4, kLine, {4, 4}, {0, 4}, {4, 4}},
        SpanRow{"Paragraphs", "one\ntwo", 0, kParagraph, {0, 4}, {0, 0}, {4, 7}},
        SpanRow{"Whole", "one two", 3, kWhole, {0, 7}, {0, 0}, {7, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// Asks `text` every piece of every kind at, before and after every offset,
// a step apart, and checks each answer is a piece of the text itself.
void AskEverything(QAccessibleTextInterface& text, const std::string& what, int step = 1) {
    const int count = text.characterCount();
    const QString whole = text.text(0, count);
    ASSERT_EQ(whole.size(), count) << what;
    for (const QAccessible::TextBoundaryType boundary : kEveryBoundary) {
        for (int offset = -1; offset <= count + 1; offset += (offset < 1 || offset + step > count) ? 1 : step) {
            using Ask = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
            for (const Ask ask : {&QAccessibleTextInterface::textAtOffset, &QAccessibleTextInterface::textBeforeOffset,
                                  &QAccessibleTextInterface::textAfterOffset}) {
                int start = -5;
                int end = -5;
                const QString piece = (text.*ask)(offset, boundary, &start, &end);
                ASSERT_TRUE(0 <= start && start <= end && end <= count)
                    << what << ": offset " << offset << " boundary " << boundary << " gave " << start << ".." << end;
                ASSERT_EQ(piece, whole.mid(start, end - start)) << what << ": offset " << offset;
            }
        }
    }
    // Where a piece is asked for at a character, the piece holds it.
    for (int offset = 0; offset < count; offset += step) {
        for (const QAccessible::TextBoundaryType boundary : {kChar, kWord, kLine}) {
            int start = 0;
            int end = 0;
            text.textAtOffset(offset, boundary, &start, &end);
            EXPECT_TRUE(start <= offset && offset < end) << what << ": offset " << offset << " boundary " << boundary;
        }
    }
}

void AskEveryTextUnder(QAccessibleInterface* node, int step, int* texts) {
    if (!node) return;
    if (QAccessibleTextInterface* text = node->textInterface()) {
        ++*texts;
        AskEverything(*text, (node->text(QAccessible::Name) + " (" + QString::number(node->role()) + ")").toStdString(),
                      step);
    }
    for (int i = 0; i < node->childCount(); ++i) AskEveryTextUnder(node->child(i), step, texts);
}

class EveryText : public RoundFixture {};

// Qt's own answers loop for ever in some of these: a test that ends is the check.
TEST_F(EveryText, OfTheMainWindowAnswersEveryPieceAtEveryOffset) {
    auto* entry = Child<QLineEdit>(*window, "Text1");
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command2(1)"), Qt::LeftButton);
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command2(5)"), Qt::LeftButton);
    ASSERT_EQ(entry->text(), "ca");
    Child<QAbstractButton>(*window, "Command3")->click();  // a word the reader is told of
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command2(1)"), Qt::LeftButton);
    int texts = 0;
    AskEveryTextUnder(QAccessible::queryAccessibleInterface(window.get()), 1, &texts);
    // The entry box, the labels, the five columns and the announcer's line at least.
    EXPECT_GE(texts, 12);
}

TEST(EveryTextOfAbout, AnswersEveryPieceAtEveryOffset) {
    About about;
    about.show();
    int texts = 0;
    AskEveryTextUnder(QAccessible::queryAccessibleInterface(&about), 1, &texts);
    EXPECT_GE(texts, 2);  // the version and notice, and the home page
}

TEST(EveryTextOfTheHelp, AnswersEveryPieceAtOffsetsAcrossThePage) {
    // The viewer's window as its own program shows it.
    HelpViewer viewer;
    viewer.showContents(ZENTROVA_HELP_FILE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(viewer.browser());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->textInterface(), nullptr);
    AskEverything(*page->textInterface(), "help page", 29);
}

}  // namespace
}  // namespace zentrova
