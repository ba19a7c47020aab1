// The help viewer's text: pictures and pages only from the help folder's own ordinary files.
#pragma once

#include <QTextBrowser>
#include <QUrl>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zentrova {

// A help picture is a few kilobytes; this leaves room for a screenshot.
inline constexpr std::uint64_t kMaxHelpPictureBytes = std::uint64_t{4} * 1024 * 1024;

// A class of its own to Qt's meta-objects, so that the page's accessible
// interface is the game's (accessibility.cpp), not Qt's for a text browser.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent);

    // The folder whose files the pages may show and link to.
    void setHelpFolder(const std::filesystem::path& folder);

    // SVG pictures read the files they name themselves; they are shown only where the
    // kernel holds the viewer to the help folder.
    void setVectorPicturesShown(bool shown) { vectorPicturesShown_ = shown; }

    // Shows `html`, a page of the file `page`: its relative pictures and links
    // resolve against that file's folder.
    void showPage(const QString& html, const std::filesystem::path& page);

    // The ordinary file inside the help folder that `link` names, or nothing:
    // another scheme, a host, a path outside the folder.
    std::optional<std::filesystem::path> helpFolderFile(const QUrl& link) const;

signals:
    // Tab or Shift+Tab came to a link, which is selected now.
    void linkReached();
    // A link was followed and the caret stands where it led: at its anchor, or
    // at the start of the page it opened.
    void linkFollowed();

protected:
    // Tab goes from link to link within the page before it leaves it.
    bool focusNextPrevChild(bool next) override;
    // Every resource of a page comes through here: pictures from the help
    // folder, nothing else. The text document would read a path itself where
    // it got nothing, so a refused picture is an empty one.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // After the viewer has shown where `link` leads, the caret goes there too,
    // so that the keys and a screen reader read on from it.
    void followWithCaret(const QUrl& link);

    std::filesystem::path helpFolder_;
    std::filesystem::path pageFolder_;
    QUrl pageBase_;
    bool vectorPicturesShown_ = true;
};

}  // namespace zentrova
