// The help viewer: loading the help file, scrolling to a topic, and saying what went wrong.
#include "windows/help/help_viewer.h"

#include <QDesktopServices>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/input_file.h"
#include "product.h"
#include "windows/ahead/pictures.h"
#include "windows/help/help_browser.h"
#include "windows/help/help_page_check.h"
#include "windows/help/viewer_fence.h"
#include "windows/widgets/file_problem_text.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/twips.h"
#include "windows/widgets/window_icon.h"

namespace zentrova {
namespace {

bool HasAnchor(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().anchorNames().contains(name)) return true;
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(name)) return true;
        }
    }
    return false;
}

QString PathText(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

// A help file is a few pages: the shipped one is 8 KB. Laying out HTML takes
// longer than its size grows: 256 KiB is shown in about 0.2 s, while 1 MiB
// holds the viewer for more than 2 s and 1 GB takes its whole memory.
constexpr std::uint64_t kMaxHelpBytes = std::uint64_t{256} * 1024;

QString ProblemText(const FileProblem& problem) {
    const QString what = QString::fromStdString(ProblemWords(problem));
    if (problem.tooLarge()) return "The help file " + what + ", too large to be a help file.";
    if (problem.kind == FileProblemKind::NotFound || problem.kind == FileProblemKind::Folder) {
        return "The help file cannot be opened: it " + what + ".";
    }
    return "The help file " + what + ".";
}

}  // namespace

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), browser_(new HelpBrowser(this)) {
    setObjectName("HelpViewer");
    setWindowTitle(kProductName + " Help");
    setWindowIcon(WindowIcon(pictures::kNotebook.resource));
    setFont(DefaultFont());
    resize(TwipsSize(8400, 7800));

    browser_->setObjectName("HelpText");
    browser_->setAccessibleName("Help page");
    // A caret that the arrow keys move, so that a screen reader reads the page line by line.
    browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // Larger than the windows' default font: the pages are read by children.
    browser_->setFont(LayoutFont(LayoutFace::Arial, 11));
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::onLinkClicked);
    browser_->document()->setDocumentMargin(12);
    // The help page has colours of its own, text and ground alike; the viewer's
    // match them for what the page's style does not reach, such as the bullets
    // of its lists, so that a dark desktop theme leaves no light text on it.
    QPalette page = browser_->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        page.setColor(group, QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
        page.setColor(group, QPalette::Text, QColor(0x1A, 0x1A, 0x1A));
    }
    browser_->setPalette(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);

    // The desktop's keys for closing a viewer window.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
}

QTextBrowser* HelpViewer::browser() const { return browser_; }

void HelpViewer::showContents(const std::filesystem::path& file) {
    bringForward();
    if (load(file)) browser_->verticalScrollBar()->setValue(0);
}

void HelpViewer::showTopic(const std::filesystem::path& file, int topic) {
    bringForward();
    if (!load(file)) return;
    const QString anchor = TopicAnchor(topic);
    if (HasAnchor(*browser_->document(), anchor)) {
        browser_->scrollToAnchor(anchor);
    } else {
        showMessage("Help topic not found", QString("The help file has no topic number %1.").arg(topic), file);
    }
}

// Read afresh each time, so a help file put back while the game runs is found.
bool HelpViewer::load(const std::filesystem::path& file) {
    browser_->setHelpFolder(file.parent_path());
    return loadPage(file);
}

bool HelpViewer::loadPage(const std::filesystem::path& page) {
    // Read as bytes, so that a folder of any name is found; a pipe in its place is refused.
    const auto html = ReadFileBytes(page, kMaxHelpBytes);
    if (const auto* problem = std::get_if<FileProblem>(&html)) {
        showMessage("Help is not available", ProblemText(*problem), page);
        return false;
    }
    const std::string& bytes = std::get<std::string>(html);
    // The text layout's work grows faster than a page's size: a page that would hold
    // the viewer past its time for a page is refused before it is laid out, with a word why.
    if (const auto tooComplex = TooComplexToShow(MeasureHelpPage(bytes))) {
        showMessage("Help is not available",
                    "The help file " + QString::fromStdString(*tooComplex) + ", too complex to be shown.", page);
        return false;
    }
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Sizes set by a style come to light once the page is parsed, before it is laid out; its
    // style sheets and pictures come through the browser's loader as they do when it is shown.
    QTextDocument parsed(browser_);
    parsed.setDefaultFont(browser_->font());
    parsed.setHtml(text);
    if (const auto tooLarge = TooLargeToShow(parsed)) {
        showMessage("Help is not available",
                    "The help file " + QString::fromStdString(*tooLarge) + ", too large to be shown.", page);
        return false;
    }
    browser_->showPage(text, page);
    return true;
}

void HelpViewer::onLinkClicked(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        browser_->scrollToAnchor(link.fragment(QUrl::FullyDecoded));
        return;
    }
    if ((link.scheme() == "http" || link.scheme() == "https") && !link.host().isEmpty()) {
        if (openWebLink_) {
            openWebLink_(link);
        } else {
            QDesktopServices::openUrl(link);
        }
        return;
    }
    const auto page = browser_->helpFolderFile(link);
    const PageTimeLimit limit;
    if (!page || !loadPage(*page)) return;
    if (link.hasFragment()) {
        browser_->scrollToAnchor(link.fragment(QUrl::FullyDecoded));
    } else {
        browser_->verticalScrollBar()->setValue(0);
    }
    // Laid out to its end within the limit, pictures and all.
    browser_->document()->size();
}

void HelpViewer::showMessage(const QString& title, const QString& text, const std::filesystem::path& file) {
    browser_->setHtml(QString("<h2>%1</h2><p>%2</p><p>%3</p>")
                          .arg(title.toHtmlEscaped(), text.toHtmlEscaped(), PathText(file).toHtmlEscaped()));
}

void HelpViewer::bringForward() {
    show();
    raise();
    activateWindow();
}

}  // namespace zentrova
