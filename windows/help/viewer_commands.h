// The help viewer program's side of its talk with the game: requests on standard input, a line
// each, and its answers and requests on standard output.
#pragma once

#include <QByteArray>
#include <QObject>

#include <filesystem>

class QSocketNotifier;

namespace zentrova {

class HelpViewer;

// What the game asks: "contents", or "topic N". What the viewer says: "shown" once it has shown
// the page, or why it cannot, "web URL" for a web link the desktop's browser is to open,
// "quit" for the desktop's key that quits the game. The viewer ends when the game's end of
// standard input closes.
class ViewerCommands : public QObject {
    Q_OBJECT

public:
    ViewerCommands(HelpViewer& viewer, std::filesystem::path helpFile);

private:
    void onInput();
    void run(const QByteArray& request);
    static void say(const QByteArray& line);

    HelpViewer& viewer_;
    std::filesystem::path helpFile_;
    QSocketNotifier* input_;
    QByteArray pending_;
};

}  // namespace zentrova
