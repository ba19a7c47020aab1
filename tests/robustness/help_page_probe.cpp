// Shows a help file in the help viewer as the viewer program does, fenced and limited alike,
// clicks the links it is given, and says what the viewer showed: the text, the pictures with
// the colour of their middle, the addresses it handed on.
//   help_page_probe HELP_FILE [HREF...]
#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <cstdio>
#include <filesystem>
#include <string>

#include "windows/help/help_viewer.h"
#include "windows/help/viewer_fence.h"

namespace {

// Every address the viewer hands to the desktop, whatever its scheme.
class DesktopRequests : public QObject {
    Q_OBJECT

public slots:
    // QDesktopServices calls this slot by its name, "open", for the schemes that main registers.
    // It prints the address and starts no program, so the report tells which clicks left the
    // viewer.
    void open(const QUrl& url) { std::printf("handed to the desktop: %s\n", url.toString().toUtf8().constData()); }
};

std::string Text(const QString& text) { return text.toUtf8().toStdString(); }

// The first fragment whose link is `href`, selected.
QTextCursor LinkTo(QTextDocument& document, const QString& href) {
    // A fragment is a run of text in one format, so a link that is partly bold has several, and
    // the first of them is enough to click on. The comparison is of exact text, with nothing
    // resolved or decoded: the argument must spell the link as the page does. With no match the
    // cursor returned is null, which main tests for.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(&document);
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                return cursor;
            }
        }
    }
    return {};
}

// The middle of the link's text on the screen.
QPoint Middle(const QTextBrowser& browser, const QTextCursor& link) {
    // Setting a position without KeepAnchor drops the selection, so each copy stands at one end of
    // the link. cursorRect answers in the viewport's coordinates, where main sends the click; ends
    // at 10 and 30 give 20.
    QTextCursor start = link;
    start.setPosition(link.selectionStart());
    QTextCursor end = link;
    end.setPosition(link.selectionEnd());
    const QRect first = browser.cursorRect(start);
    return QPoint((first.left() + browser.cursorRect(end).left()) / 2, first.center().y());
}

void Report(const QTextBrowser& browser) {
    // simplified() turns line breaks into single blanks, so the text stays on one line of the
    // report however many paragraphs it has.
    std::printf("text: %s\n", Text(browser.toPlainText().simplified().left(300)).c_str());
    const QTextDocument& document = *browser.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat()) continue;
            const QString name = format.toImageFormat().name();
            const QVariant picture = document.resource(QTextDocument::ImageResource, QUrl(name));
            // Stays at QSize's default when the resource is neither a pixmap nor an image, and is
            // then printed as -1x-1 with the colour "none".
            QSize size;
            if (picture.userType() == QMetaType::QPixmap) size = picture.value<QPixmap>().size();
            if (picture.userType() == QMetaType::QImage) size = picture.value<QImage>().size();
            if (picture.userType() == QMetaType::QByteArray) {
                std::printf("picture %s: %lld bytes, no picture\n", Text(name).c_str(),
                            static_cast<long long>(picture.toByteArray().size()));
            } else {
                QImage image = picture.userType() == QMetaType::QPixmap ? picture.value<QPixmap>().toImage()
                                                                        : picture.value<QImage>();
                // HexArgb puts the alpha first: an opaque C02020 is printed as #ffc02020, the form
                // the tests look for.
                const QString middle =
                    image.isNull() ? "none"
                                   : image.pixelColor(image.width() / 2, image.height() / 2).name(QColor::HexArgb);
                std::printf("picture %s: %dx%d %s\n", Text(name).c_str(), size.width(), size.height(),
                            Text(middle).c_str());
            }
        }
    }
    // Into a pipe, standard output is buffered in blocks; flushing after each report keeps what
    // was shown so far if the process is ended later.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    zentrova::LimitHelpViewerProcess();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s HELP_FILE [HREF...]\n", argv[0]);
        return 2;
    }
    DesktopRequests requests;
    const auto schemes = {"http", "https", "javascript", "file", "mailto", "ftp", "data", "about"};
    for (const char* scheme : schemes) QDesktopServices::setUrlHandler(scheme, &requests, "open");
    const std::filesystem::path helpFile = argv[1];
    zentrova::HelpViewer viewer;
    // Comes before the page is opened, as the page's files are read only in showContents. The SVG
    // test reads the line printed next to choose what it may expect.
    const bool fenced = zentrova::PrepareFencedViewer(viewer, helpFile.parent_path());
    std::printf("fenced: %s\n", fenced ? "yes" : "no");
    QTextBrowser& browser = *viewer.browser();
    {
        // The limit lasts for this block alone. Asking for the document's size makes Qt finish a
        // layout it may otherwise do in pieces, so that work counts against the limit too.
        const zentrova::PageTimeLimit limit;
        viewer.showContents(helpFile);
        browser.document()->size();
    }
    QApplication::processEvents();
    Report(browser);
    for (int i = 2; i < argc; ++i) {
        const QString href = QString::fromUtf8(argv[i]);
        const QTextCursor link = LinkTo(*browser.document(), href);
        // A missing link is reported and passed over, and the exit status stays 0; a test notices
        // it by the "click" line that is not there.
        if (link.isNull()) {
            std::printf("no link to %s\n", argv[i]);
            continue;
        }
        // The cursor set here selects nothing, since a press on selected text could begin a drag.
        // Scrolling must come before Middle is called, because the link's place in the viewport
        // depends on it.
        QTextCursor end = link;
        end.setPosition(link.selectionEnd());
        browser.setTextCursor(end);
        browser.ensureCursorVisible();
        std::printf("click %s\n", argv[i]);
        // Each click long enough after the last one not to make a double click of it.
        QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, Middle(browser, link),
                          QApplication::doubleClickInterval() + 1);
        QApplication::processEvents();
        Report(browser);
    }
    for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
    return 0;
}

#include "help_page_probe.moc"
