// The help viewer: loading the help file, scrolling to a topic, and saying what went wrong.
#include "help_viewer.h"

#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QVBoxLayout>

#include "layout_fonts.h"
#include "product.h"
#include "twips.h"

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

}  // namespace

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName("HelpViewer");
    setWindowTitle(kProductName + " Help");
    setWindowIcon(QIcon(":/pictures/notebook.svg"));
    setFont(DefaultFont());
    resize(TwipsSize(8400, 7800));

    browser_->setObjectName("HelpText");
    // Larger than the windows' default font: the pages are read by children.
    browser_->setFont(LayoutFont(LayoutFace::Arial, 11));
    browser_->setOpenExternalLinks(true);
    browser_->document()->setDocumentMargin(12);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);

    // The desktop's keys for closing a viewer window.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    }
}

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
    QFile help(PathText(file));
    // A pipe in its place would hold the game at the first read.
    if (const QFileInfo info(help); info.exists() && !info.isDir() && !info.isFile()) {
        showMessage("Help is not available", "The help file is not an ordinary file.", file);
        return false;
    }
    if (!help.open(QIODevice::ReadOnly)) {
        showMessage("Help is not available", "The help file cannot be opened: " + help.errorString() + ".", file);
        return false;
    }
    browser_->setHtml(QString::fromUtf8(help.readAll()));
    return true;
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
