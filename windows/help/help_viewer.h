// The help viewer: a window of the game's own that shows the HTML help file.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <functional>

namespace zentrova {

class HelpBrowser;

class HelpViewer : public QWidget {
public:
    // A window of its own, with no parent: it stays open beside the game.
    HelpViewer();

    // Shows the window with the help file from its top, at its contents page.
    void showContents(const std::filesystem::path& file);

    // Shows the window with the help file scrolled to topic `topic`.
    void showTopic(const std::filesystem::path& file, int topic);

    // Where a web link goes; the desktop's browser unless set.
    void setWebLinkHandler(std::function<void(const QUrl&)> handler) { openWebLink_ = std::move(handler); }

    // The help file marks the heading of topic n with <a name="topic-n">.
    static QString TopicAnchor(int topic) { return QStringLiteral("topic-%1").arg(topic); }

    QTextBrowser* browser() const;

private:
    // Loads the help file `file` into the browser, its folder the help folder;
    // where it cannot be read, the browser shows why instead and the result is false.
    bool load(const std::filesystem::path& file);
    // Loads a page of the help folder, checked as the help file is.
    bool loadPage(const std::filesystem::path& page);
    // A click on a link: an anchor of the page, a page of the help folder, or
    // a web page for the desktop's browser; any other link does nothing.
    void onLinkClicked(const QUrl& link);
    void showMessage(const QString& title, const QString& text, const std::filesystem::path& file);
    void bringForward();

    HelpBrowser* browser_;
    std::function<void(const QUrl&)> openWebLink_;
};

}  // namespace zentrova
