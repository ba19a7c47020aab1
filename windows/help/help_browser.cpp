// The help viewer's text: where a page's pictures and style sheets may come from, and where a
// followed link puts the caret.
#include "windows/help/help_browser.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <string>
#include <system_error>
#include <variant>

#include "core/input_file.h"

namespace zentrova {
namespace {

// Laid out in no time, and never mistaken for a missing resource that the
// text document would then look for itself.
QImage EmptyPicture() {
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    return picture;
}

// As the text document tells a picture's format: by its bytes, whatever its name.
bool IsVectorPicture(QByteArray& picture) {
    QBuffer bytes(&picture);
    bytes.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&bytes);
    return format.startsWith("svg");
}

std::filesystem::path LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Where the anchor `name` begins, or the page's start where it has none.
int AnchorPosition(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            if (piece.fragment().charFormat().anchorNames().contains(name)) return piece.fragment().position();
        }
    }
    return 0;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // The viewer follows links itself, so that none leaves the help folder.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Queued: the viewer shows the link's target first, in its own handler.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        QMetaObject::invokeMethod(
            this, [this, link] { followWithCaret(link); }, Qt::QueuedConnection);
    });
}

bool HelpBrowser::focusNextPrevChild(bool next) {
    const QTextCursor before = textCursor();
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    if (hasFocus() && textCursor().hasSelection() && textCursor() != before) emit linkReached();
    return moved;
}

void HelpBrowser::followWithCaret(const QUrl& link) {
    // A link out of the help opens elsewhere: the page stays as it was.
    if (!link.scheme().isEmpty() && link.scheme() != "file") return;
    const QString anchor = link.fragment(QUrl::FullyDecoded);
    const int position = anchor.isEmpty() ? 0 : AnchorPosition(*document(), anchor);
    QTextCursor caret(document());
    caret.setPosition(position);
    setTextCursor(caret);
    if (!anchor.isEmpty()) scrollToAnchor(anchor);
    emit linkFollowed();
}

void HelpBrowser::setHelpFolder(const std::filesystem::path& folder) {
    helpFolder_ = folder;
    pageFolder_ = folder;
    pageBase_ = QUrl::fromLocalFile(QFile::decodeName(folder.c_str()) + '/');
}

void HelpBrowser::showPage(const QString& html, const std::filesystem::path& page) {
    pageFolder_ = page.parent_path();
    // The folder's name may hold bytes of no encoding: pictures are found by
    // their path below this base, joined to the folder as the file system has it.
    pageBase_ = QUrl::fromLocalFile(QFile::decodeName(pageFolder_.c_str()) + '/');
    document()->setBaseUrl(pageBase_);
    setHtml(html);
}

std::optional<std::filesystem::path> HelpBrowser::helpFolderFile(const QUrl& link) const {
    if (helpFolder_.empty()) return std::nullopt;
    const QUrl resolved = pageBase_.resolved(link);
    if (resolved.scheme() != "file" || !resolved.host().isEmpty()) return std::nullopt;
    const QString path = resolved.path(QUrl::FullyDecoded);
    const QString basePath = pageBase_.path(QUrl::FullyDecoded);
    if (path.contains(QChar(0))) return std::nullopt;
    const std::filesystem::path file =
        path.startsWith(basePath) ? pageFolder_ / LocalPath(path.mid(basePath.size())) : LocalPath(path);

    // Inside the folder once links are followed, so that no link leads out of it.
    std::error_code error;
    const auto folder = std::filesystem::weakly_canonical(helpFolder_, error);
    if (error) return std::nullopt;
    const auto target = std::filesystem::weakly_canonical(file, error);
    if (error) return std::nullopt;
    const auto [inFolder, inTarget] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    if (inFolder != folder.end() || inTarget == target.end()) return std::nullopt;
    return target;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource) {
        // Pages come only through the viewer, which checks them before they are
        // shown; the help's style stands in its page.
        return QString();
    }
    if (const auto file = helpFolderFile(name)) {
        const auto bytes = ReadFileBytes(*file, kMaxHelpPictureBytes);
        if (const auto* read = std::get_if<std::string>(&bytes)) {
            QByteArray picture(read->data(), static_cast<qsizetype>(read->size()));
            if (vectorPicturesShown_ || !IsVectorPicture(picture)) return picture;
        }
    }
    return EmptyPicture();
}

}  // namespace zentrova
