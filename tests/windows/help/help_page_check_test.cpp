// The layout work counted from a help page's tags, and the pages it refuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QTextDocument>

#include <string>

#include "windows/help/help_page_check.h"

namespace zentrova {

// GoogleTest finds PrintTo through the namespace of its argument, so this one stands in zentrova
// itself, outside the unnamed namespace. A failed comparison then prints four named counts instead
// of raw bytes.
void PrintTo(const HelpPageWork& w, std::ostream* out) {
    *out << "{nesting " << w.deepestNesting << ", pictures " << w.pictures << ", cells " << w.tableCells << ", items "
         << w.listItems << "}";
}

namespace {

// The name becomes part of the test's name, so it has to be unique and hold no spaces or dashes.
struct WorkCase {
    const char* name;
    std::string html;
    // Worked out by hand. Three items in one list weigh 3 * 3 = 9, and two lists of two items
    // weigh 4 + 4, not 4 * 4. Table rows count as wide as the widest: three rows beside a colspan
    // of 30 give 90 cells.
    HelpPageWork work;
};

void PrintTo(const WorkCase& row, std::ostream* out) { *out << row.name; }

class HelpPageMeasure : public ::testing::TestWithParam<WorkCase> {};

// The four counts are compared together, so a case also fails when a tag adds to a count it should
// leave alone.
TEST_P(HelpPageMeasure, CountsWhatTheLayoutWillDo) { EXPECT_EQ(MeasureHelpPage(GetParam().html), GetParam().work); }

// Fields: nesting, pictures, table cells, list items squared.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPageMeasure,
    ::testing::Values(
        WorkCase{"Text", "two words", {0, 0, 0, 0}},
        WorkCase{"NestedAndClosed", "<div><div>ab</div></div><div>c</div>", {2, 0, 0, 0}},
        WorkCase{"LeftOpen", "<b><b><B>x", {3, 0, 0, 0}},
        WorkCase{"ClosedFurtherOut", "<div><b><i>x</div><div>y", {3, 0, 0, 0}},
        WorkCase{"UnmatchedEndsDoNothing", "</div></ul><p>x", {1, 0, 0, 0}},
        WorkCase{"EmptyElements", "<br><img src=a.png><hr/><div/><wbr>x", {0, 1, 0, 0}},
        WorkCase{"ItemsEndWhereTheNextBegins", "<ul><li>a<li>b<li>c</ul>", {2, 0, 0, 9}},
        WorkCase{"ListsInLists", "<ul><li>a<ul><li>b<li>c</ul><li>d</ul>", {4, 0, 0, 4 + 4}},
        WorkCase{"CellsEndWhereTheNextBegins", "<table><tr><td>a<td>b<tr><th>c</table>", {3, 0, 4, 0}},
        WorkCase{"RowsAsWideAsTheWidest",
                 "<table><tr><td colspan=\"30\">a<tr><td>b<tr><td COLSPAN = 2>c</table>",
                 {3, 0, 90, 0}},
        WorkCase{"TableLeftOpen", "<table><tr><td>a<td colspan=x>b", {3, 0, 2, 0}},
        WorkCase{"TablesInTables", "<table><tr><td><table><tr><td>x</td><td>y</table></table>", {6, 0, 1 + 2 + 2, 0}},
        WorkCase{"CommentsScriptsAndStyles",
                 "<!-- <b><b> --><script>if (a<b) x();</script><style>b{}</style>z",
                 {0, 0, 0, 0}},
        WorkCase{"QuotedGreaterThan", "<a title=\"x>y\" href='#a>b'>link</a>", {1, 0, 0, 0}},
        WorkCase{"LessThanInTextIsNoTag", "a < b <3 <b>c", {1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The page passes both checks: the first counts tags in the raw HTML, the second reads sizes from
// the parsed document. The lower bounds keep a measure that counts nothing from passing as well
// within the limits.
TEST(HelpPageCheck, ShowsTheShippedHelp) {
    QFile file(ZENTROVA_HELP_FILE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << ZENTROVA_HELP_FILE;
    const QByteArray html = file.readAll();
    const HelpPageWork work = MeasureHelpPage(html.toStdString());
    EXPECT_EQ(TooComplexToShow(work), std::nullopt);
    EXPECT_GT(work.deepestNesting, 3);  // html, body, and what the page holds
    EXPECT_GT(work.tableCells, 10);
    QTextDocument page;
    page.setHtml(QString::fromUtf8(html));
    EXPECT_EQ(TooLargeToShow(page), std::nullopt);
}

// A case sets one measure to its limit plus one and leaves the others at zero, so the reason can
// come from that measure alone. The texts spell out the default limits, 64 + 1 giving "65 deep,
// more than 64", and have to change with them.
TEST(HelpPageCheck, RefusesEachMeasureBeyondItsLimit) {
    struct Case {
        HelpPageWork work;
        const char* reason;
    };
    const HelpPageLimits limits;
    for (const Case& row : {
             Case{{.deepestNesting = limits.nesting + 1}, "nests its tags 65 deep, more than 64"},
             Case{{.pictures = limits.pictures + 1}, "has 501, more than 500 pictures"},
             Case{{.tableCells = limits.tableCells + 1}, "has table cells that weigh 4001, more than 4000"},
             Case{{.listItems = limits.listItems + 1}, "has lists that weigh 1000001, more than 1000000"},
         }) {
        EXPECT_EQ(TooComplexToShow(row.work, limits), row.reason);
    }
    // Filled by position, in the order nesting, pictures, cells, items. A limit is itself still
    // allowed, even with the four reached at once.
    const HelpPageWork atTheLimits{limits.nesting, limits.pictures, limits.tableCells, limits.listItems};
    EXPECT_EQ(TooComplexToShow(atTheLimits, limits), std::nullopt);
}

// Sizes the page's styles set, read from the parsed page: within the limits, and beyond them.
TEST(HelpPageCheck, RefusesSizesThatMakeThePageTooHigh) {
    // No reason means that the page may be shown.
    struct Case {
        const char* html;
        std::optional<std::string> reason;
    };
    for (const Case& row : {
             Case{"<p style=\"font-size:96px\">x</p><img src=a.png width=4096 height=4096>", std::nullopt},
             Case{"<h1>x</h1><p style=\"line-height:400%\">x</p>", std::nullopt},
             Case{"<p style=\"font-size:200px\">x</p>", "has a line of text as high as 200 pixels, more than 128"},
             Case{"<style>p { font-size: 150pt }</style><p>x",
                  "has a line of text as high as 200 pixels, more than 128"},
             Case{"<p style=\"line-height:1000%\">x</p>", "has a line of text as high as 160 pixels, more than 128"},
             Case{"<p style=\"line-height:3000px\">x</p>", "has a line of text as high as 3000 pixels, more than 128"},
             Case{"<p>x<img src=a.png width=30000 height=2></p>",
                  "has a picture as wide or high as 30000 pixels, more than 4096"},
         }) {
        QTextDocument page;
        QFont font;
        // Relative sizes are worked out from this: a line height of 1000% gives 160 pixels, beyond
        // 128, while 400% gives 64. The size in points does not depend on it: 150pt is 150 * 96 /
        // 72 = 200 pixels at 96 dots per inch.
        font.setPixelSize(16);
        page.setDefaultFont(font);
        page.setHtml(row.html);
        // The picture of 30000 by 2 is refused for its width alone, as the longer side is what
        // counts; 4096 by 4096 still passes.
        EXPECT_EQ(TooLargeToShow(page), row.reason) << row.html;
    }
}

}  // namespace
}  // namespace zentrova
