// The help viewer: a window of the game's own that shows the HTML help file.
#pragma once

#include <QString>
#include <QTextBrowser>
#include <QWidget>

#include <filesystem>

namespace zentrova {

class HelpViewer : public QWidget {
public:
    // A window of its own, with no parent: it stays open beside the game.
    HelpViewer();

    // Shows the window with the help file from its top, at its contents page.
    void showContents(const std::filesystem::path& file);

    // Shows the window with the help file scrolled to topic `topic`.
    void showTopic(const std::filesystem::path& file, int topic);

    // The help file marks the heading of topic n with <a name="topic-n">.
    static QString TopicAnchor(int topic) { return QStringLiteral("topic-%1").arg(topic); }

    QTextBrowser* browser() const { return browser_; }

private:
    // Loads `file` into the browser; where it cannot be read, the browser
    // shows why instead and the result is false.
    bool load(const std::filesystem::path& file);
    void showMessage(const QString& title, const QString& text, const std::filesystem::path& file);
    void bringForward();

    QTextBrowser* browser_;
};

}  // namespace zentrova
