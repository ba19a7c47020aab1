// The help viewer's window: the right page or topic, the links between them, with the mouse and
// with the keyboard, and a missing help file.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <sys/stat.h>

#include "tests/support/temp_folder.h"
#include "windows/help/help_browser.h"
#include "windows/help/help_gateway.h"
#include "windows/help/help_viewer.h"
#include "windows/widgets/layout_fonts.h"

namespace zentrova {
namespace {

// An ASSERT cannot stand in a function that returns a value. When the file does not open, the
// failure is recorded and an empty page goes back to the caller, whose own checks then fail too.
std::string ShippedHelp() {
    QFile file(ZENTROVA_HELP_FILE);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ZENTROVA_HELP_FILE;
    return file.readAll().toStdString();
}

// The headings of the help page that stand in the browser's view, top first.
QStringList HeadingsInView(const QTextBrowser& browser) {
    // The scroll bar's value is the document's y coordinate at the top of the view. With a value
    // of 300 and a view 400 high, the blocks between 300 and 700 are in view.
    const int top = browser.verticalScrollBar()->value();
    const int bottom = top + browser.viewport()->height();
    QStringList headings;
    const QTextDocument& document = *browser.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Level 0 is ordinary text. Headings of level 3 and deeper are passed over, so a test sees
        // the page's title and its main topics.
        if (block.blockFormat().headingLevel() == 0 || block.blockFormat().headingLevel() > 2) continue;
        const QRectF rect = document.documentLayout()->blockBoundingRect(block);
        // The heading must be in view as a whole. The scroll bar holds whole pixels and the
        // block's place may be a fraction, so its top may lie one pixel above the view: 299 still
        // counts for a view from 300.
        if (rect.top() >= top - 1 && rect.bottom() <= bottom) headings << block.text().trimmed();
    }
    return headings;
}

// The viewer program's window, asked as the Help menu's items ask it.
class HelpWindow : public ::testing::Test {
protected:
    // Any item but Contents and Ordering asks for the license topic.
    void choose(const std::string& item) {
        if (item == "Contents") {
            viewer.showContents(helpFile());
        } else {
            viewer.showTopic(helpFile(), item == "Ordering" ? kOrderingTopic : kLicenseTopic);
        }
    }
    // The fixture does not create this file. A test that writes nothing there runs with a missing
    // help file.
    std::filesystem::path helpFile() const { return folder.path() / "help" / "Zentrova.html"; }
    HelpViewer* Viewer() { return &viewer; }

    // Declared before the viewer, so it is destroyed after it.
    testing::TempFolder folder;
    HelpViewer viewer;
};

// One viewer serves the whole sequence, so an item has to leave the place the item before it went
// to. Checking the first heading in view, and not just that it is in view, shows that the topic
// was brought to the top.
TEST_F(HelpWindow, EachItemShowsItsPageOrTopic) {
    folder.write("help/Zentrova.html", ShippedHelp());
    struct Case {
        const char* item;
        const char* heading;  // the first heading in view
    };
    // Back and forth, so each one must move the view itself.
    for (const Case& row : {Case{"License", "License Agreement"}, Case{"Contents", "How to Use Zentrova"},
                            Case{"Ordering", "Ordering Information"}, Case{"License", "License Agreement"},
                            Case{"Ordering", "Ordering Information"}, Case{"Contents", "How to Use Zentrova"}}) {
        SCOPED_TRACE(row.item);
        choose(row.item);
        HelpViewer* viewer = Viewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->windowModality(), Qt::NonModal);
        const QStringList inView = HeadingsInView(*viewer->browser());
        // Taking the first of an empty list is not allowed, so the test stops here when no heading
        // is in view.
        ASSERT_FALSE(inView.isEmpty());
        EXPECT_EQ(inView.first(), row.heading);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Follows the links with real mouse clicks, so the place of the link on the screen and the jump to
// its target are both tested.
TEST_F(HelpWindow, TheContentsLinksReachTheTopics) {
    folder.write("help/Zentrova.html", ShippedHelp());
    choose("Contents");
    QTextBrowser* browser = Viewer()->browser();
    for (const char* topic : {"Ordering Information", "License Agreement"}) {
        SCOPED_TRACE(topic);
        // The click of the round before left the view at its topic. The link has to be back in
        // view, or the click would land outside the viewport.
        browser->verticalScrollBar()->setValue(0);
        const QTextCursor link = browser->document()->find(topic);  // the first is the contents' link
        ASSERT_FALSE(link.isNull());
        // The cursor stands at the end of the found text, and its format is that of the character
        // before it: the last one of the entry.
        ASSERT_TRUE(link.charFormat().isAnchor());
        QTextCursor middle = link;
        // A point inside the text, away from the link's edges: a match from 10 to 30 is clicked at
        // 20. Setting the position also drops the selection.
        middle.setPosition((link.selectionStart() + link.selectionEnd()) / 2);
        // The cursor's rectangle is in the viewport's coordinates, so the click goes to the
        // viewport and not to the browser around it.
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(middle).center());
        const QStringList inView = HeadingsInView(*browser);
        ASSERT_FALSE(inView.isEmpty());
        EXPECT_EQ(inView.first(), topic);
    }
}

// With the keyboard alone: Tab comes to a contents entry, which a reader is
// told of as a link with the focus, and Return follows it, the caret with it.
TEST_F(HelpWindow, TheContentsLinksAreReachedWithTabAndFollowedWithReturn) {
    folder.write("help/Zentrova.html", ShippedHelp());
    choose("Contents");
    // The signals for links reached and followed belong to HelpBrowser, while the viewer hands out
    // its base class.
    auto* browser = static_cast<HelpBrowser*>(Viewer()->browser());
    // Without an active window the application has no focus widget, and the check after this one
    // would fail for that reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Viewer()));
    ASSERT_EQ(QApplication::focusWidget(), browser);
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(browser);
    ASSERT_NE(page, nullptr);
    // Counted before the first Tab. The piece in focus is added after these, so its index equals
    // this count: with 3 children it is child 3 of 4.
    const int children = page->childCount();
    QSignalSpy reached(browser, &HelpBrowser::linkReached);
    for (const char* entry : {"Starting a game: New Game", "Making a word: the letters and ENTER"}) {
        SCOPED_TRACE(entry);
        QTest::keyClick(browser, Qt::Key_Tab);
        EXPECT_EQ(browser->textCursor().selectedText(), entry);
        EXPECT_EQ(reached.count(), 1);
        // The spy keeps adding up, so it is emptied for the next Tab to be counted by itself.
        reached.clear();
        // One piece in focus at a time, after the page's own children.
        ASSERT_EQ(page->childCount(), children + 1);
        QAccessibleInterface* link = page->child(children);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name), entry);
        EXPECT_TRUE(link->state().focused);
        EXPECT_EQ(link->parent(), page);
        // The way down from the page and the way back up must agree, as a screen reader walks
        // both.
        EXPECT_EQ(page->indexOfChild(link), children);
    }
    EXPECT_EQ(QApplication::focusWidget(), browser);  // Tab stays in the page
    QSignalSpy followed(browser, &HelpBrowser::linkFollowed);
    // Follows the entry the last Tab came to, the second of the two.
    QTest::keyClick(browser, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(followed.count(), 1);
    EXPECT_EQ(HeadingsInView(*browser).value(0), "Making a word: the letters and ENTER");
    int start = 0;
    int end = 0;
    // Shows that the caret has moved to the topic, which the view alone would not prove. The two
    // offsets are results the call insists on filling; they are not used.
    const QString line =
        page->textInterface()->textAtOffset(browser->textCursor().position(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(line.trimmed(), "Making a word: the letters and ENTER");
    // The heading takes the place the link had, at the same index.
    QAccessibleInterface* heading = page->child(children);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->role(), QAccessible::Heading);
    EXPECT_EQ(heading->text(QAccessible::Name), "Making a word: the letters and ENTER");
    EXPECT_TRUE(heading->state().focused);
    // The arrow keys read on from there: the piece has no focus any more.
    QTest::keyClick(browser, Qt::Key_Down);
    // The focus is gone at once, but the piece leaves the page's children when events are
    // processed. The heading is therefore asked before that and not used after it.
    EXPECT_FALSE(heading->state().focused);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->childCount(), children);
}

// The order of the rows matters: the folder made for the last one stays, so the rows with nothing
// in the file's place come first.
TEST_F(HelpWindow, AMissingHelpFileIsReportedInTheViewer) {
    struct Case {
        const char* what;
        bool folderInItsPlace;
        const char* item;
        const char* sentence;
    };
    for (const Case& row :
         {Case{"missing", false, "Contents", "The help file cannot be opened: it cannot be found."},
          Case{"missing", false, "Ordering", "The help file cannot be opened: it cannot be found."},
          Case{"a folder", true, "License", "The help file cannot be opened: it is a folder, not a file."}}) {
        SCOPED_TRACE(std::string(row.what) + ", " + row.item);
        // Writing a file below that path makes Zentrova.html itself a folder.
        if (row.folderInItsPlace) folder.write("help/Zentrova.html/inside", "");
        choose(row.item);
        HelpViewer* viewer = Viewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        const QString text = viewer->browser()->toPlainText();
        EXPECT_TRUE(text.contains(row.sentence)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString(helpFile().string()))) << text.toStdString();
    }
}

// Opening a pipe for reading normally waits until something opens it for writing, and nothing does
// here. A viewer that opened it that way would hang this test instead of failing it.
TEST_F(HelpWindow, APipeInPlaceOfTheHelpFileIsReportedWithoutWaiting) {
    // The pipe's folder has to exist first, as mkfifo does not create it.
    std::filesystem::create_directories(helpFile().parent_path());
    ASSERT_EQ(mkfifo(helpFile().c_str(), 0600), 0);
    choose("Contents");
    HelpViewer* viewer = Viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("The help file is not an ordinary file."));
}

// The same viewer first reports the missing file and then has to read it afresh, without keeping
// the earlier failure.
TEST_F(HelpWindow, AHelpFilePutBackIsFoundAtTheNextCall) {
    choose("Contents");
    folder.write("help/Zentrova.html", ShippedHelp());
    choose("Ordering");
    EXPECT_FALSE(Viewer()->browser()->toPlainText().contains("cannot be opened"));
    EXPECT_EQ(HeadingsInView(*Viewer()->browser()).value(0), "Ordering Information");
}

// The file has topic 6 alone. Asking for it after the missing topic 8 shows that the report is
// replaced by the page: the text is exactly "Six", with nothing left over.
TEST(HelpViewerTopics, ATopicTheFileLacksIsReported) {
    testing::TempFolder folder;
    const auto file = folder.write("Zentrova.html", "<h2><a name=\"topic-6\">Six</a></h2>");
    HelpViewer viewer;
    viewer.showTopic(file, 8);
    EXPECT_TRUE(viewer.browser()->toPlainText().contains("no topic number 8"));
    viewer.showTopic(file, 6);
    EXPECT_EQ(viewer.browser()->toPlainText(), "Six");
}

// Help files the viewer must refuse without holding the game, and odd ones it shows.
struct HelpFileCase {
    // Used as the test's name, so letters, digits and underscores.
    std::string name;
    std::string folder;   // below the test's folder: bytes, as the file system keeps them
    std::string content;  // of the file, unless it is a link to a file whose read fails
    bool readFails;
    // A text that starts with "Help is not available" also makes the test look for the file's path
    // in the report.
    QString shown;  // a text that the viewer shows
};

void PrintTo(const HelpFileCase& help, std::ostream* out) { *out << help.name; }

// 256 * 1024 = 262144, the number the report names. A change of the viewer's limit has to be made
// here and in the expected text.
constexpr std::size_t kMaxHelpBytes = 256 * 1024;

// Pads the page with spaces, which leave its shown text as it is. The size must be at least the 19
// bytes of the heading, or the subtraction wraps round to a huge length.
std::string HelpOfSize(std::size_t bytes) {
    const std::string page = "<h2>How to Use</h2>";
    return page + std::string(bytes - page.size(), ' ');
}

class HelpFiles : public ::testing::TestWithParam<HelpFileCase> {};

TEST_P(HelpFiles, AreShownOrReportedLikeAMissingOne) {
    testing::TempFolder folder;
    const HelpFileCase& help = GetParam();
    const auto file = folder.write(std::filesystem::path(help.folder) / "Zentrova.html", help.content);
    if (help.readFails) {
        std::filesystem::remove(file);
        // On Linux this file can be opened, but a read from its start fails, as nothing is mapped
        // at address 0. That reaches the read error without depending on permissions, which would
        // not stop a test run as root.
        std::filesystem::create_symlink("/proc/self/mem", file);
    }
    HelpViewer viewer;
    viewer.showContents(file);
    const QString text = viewer.browser()->toPlainText();
    EXPECT_TRUE(text.contains(help.shown)) << text.toStdString();
    if (help.shown.startsWith("Help is not available")) {
        EXPECT_TRUE(text.contains(QString::fromStdString(file.string()))) << text.toStdString();
    }
}

// The two sizes stand on either side of the limit: 262144 bytes are shown, one more is refused.
// The bytes ff and fe are not valid UTF-8, so that file opens only if its path is kept as bytes on
// the way to the system.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpFiles,
    ::testing::Values(
        HelpFileCase{"LargerThanAHelpFile", "help", HelpOfSize(kMaxHelpBytes + 1), false,
                     "Help is not available\nThe help file is larger than 262144 bytes, too large to be a help file."},
        HelpFileCase{"AsLargeAsAHelpFileMayBe", "help", HelpOfSize(kMaxHelpBytes), false, "How to Use"},
        HelpFileCase{"ReadFails", "help", "", true, "Help is not available\nThe help file cannot be read."},
        HelpFileCase{"InAFolderOfNoEncoding", "help-\xff\xfe", HelpOfSize(64), false, "How to Use"}),
    [](const auto& info) { return info.param.name; });

TEST(HelpViewerTopics, TheViewerUsesFacesOfTheTable) {
    HelpViewer viewer;
    QStringList families;
    for (LayoutFace face : {LayoutFace::MsSansSerif, LayoutFace::Arial, LayoutFace::ArialBlack, LayoutFace::Impact}) {
        families << FreeFaceFor(face).family;
    }
    QList<QWidget*> widgets = viewer.findChildren<QWidget*>();
    // The search returns the widgets below the viewer, not the viewer itself.
    widgets << &viewer;
    for (QWidget* widget : widgets) {
        // QFontInfo tells the family really used after any substitution, where the widget's font
        // would just repeat the one asked for.
        EXPECT_TRUE(families.contains(QFontInfo(widget->font()).family())) << widget->objectName().toStdString();
    }
}

}  // namespace
}  // namespace zentrova
