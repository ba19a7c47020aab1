// The help viewer program's requests and answers, on its standard input and output.
#include "windows/help/viewer_commands.h"

#include <QApplication>
#include <QShortcut>
#include <QSocketNotifier>
#include <QTextBrowser>
#include <QTextDocument>

#include <unistd.h>

#include <cerrno>

#include "windows/help/help_viewer.h"
#include "windows/help/viewer_fence.h"

namespace zentrova {
namespace {

// Requests are a few bytes; anything longer is no request of the game's.
constexpr qsizetype kLongestRequest = 64;

}  // namespace

ViewerCommands::ViewerCommands(HelpViewer& viewer, std::filesystem::path helpFile)
    : QObject(&viewer),
      viewer_(viewer),
      helpFile_(std::move(helpFile)),
      input_(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)) {
    connect(input_, &QSocketNotifier::activated, this, &ViewerCommands::onInput);
    // Web pages open in the desktop's browser, which the game starts: this process may run nothing.
    viewer_.setWebLinkHandler([](const QUrl& link) { say("web " + link.toEncoded()); });
    // The desktop's keys of every window of the game: Ctrl+Q quits it, F1 shows the contents.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &viewer_), &QShortcut::activated, this,
            [] { say("quit"); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), &viewer_), &QShortcut::activated, this,
            [this] { run("contents"); });
}

void ViewerCommands::onInput() {
    char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) return;
    if (count <= 0) {
        // The game has closed its end, or ended.
        QApplication::quit();
        return;
    }
    pending_.append(bytes, count);
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QByteArray request = pending_.left(end);
        pending_.remove(0, end + 1);
        run(request);
    }
    if (pending_.size() > kLongestRequest) pending_.clear();
}

void ViewerCommands::run(const QByteArray& request) {
    {
        const PageTimeLimit limit;
        if (request == "contents") {
            viewer_.showContents(helpFile_);
        } else if (request.startsWith("topic ")) {
            bool number = false;
            const int topic = request.mid(6).toInt(&number);
            if (!number) return;
            viewer_.showTopic(helpFile_, topic);
        } else {
            return;
        }
        // Laid out to its end within the limit, pictures and all, not later as it is painted.
        viewer_.browser()->document()->size();
    }
    say("shown");
}

void ViewerCommands::say(const QByteArray& line) {
    const QByteArray bytes = line + '\n';
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written =
            write(STDOUT_FILENO, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += written;
    }
}

}  // namespace zentrova
