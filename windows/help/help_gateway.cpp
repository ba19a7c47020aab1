// The help gateway starts the help viewer program, hands it the requests and takes its answers.
#include "windows/help/help_gateway.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "windows/help/viewer_fence.h"

namespace zentrova {
namespace {

std::filesystem::path& ViewerProgramSetting() {
    static std::filesystem::path program;
    return program;
}

// The viewer ends a page that takes longer itself; one that has not answered by then is held
// outside its own reach, as by a stopped process, and is replaced at the next request.
constexpr qint64 kAnswerTimeMs = (kHelpPageTime.count() + 5) * 1000;

// The viewer's lines are a few bytes long; anything longer is dropped.
constexpr qsizetype kLongestLine = qsizetype{16} * 1024;

bool IsWebLink(const QUrl& link) {
    return link.isValid() && (link.scheme() == "http" || link.scheme() == "https") && !link.host().isEmpty();
}

}  // namespace

std::filesystem::path HelpViewerProgram() {
    if (!ViewerProgramSetting().empty()) return ViewerProgramSetting();
    return std::filesystem::path(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()) /
           kHelpViewerName;
}

void SetHelpViewerProgram(const std::filesystem::path& program) { ViewerProgramSetting() = program; }

HelpGateway::HelpGateway(QObject* parent) : QObject(parent) { setObjectName("CommonDialog1"); }

HelpGateway::~HelpGateway() {
    closeViewer();
    // Each viewer killed and not yet gone is waited for, a moment after SIGKILL.
    for (QProcess* viewer : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) viewer->waitForFinished(1000);
}

void HelpGateway::ShowHelp() {
    std::error_code error;
    const bool folderCame = folderWasMissing_ && std::filesystem::is_directory(helpFile_.parent_path(), error);
    const bool stale = helpFile_ != viewerHelpFile_ || folderCame || (waiting_ && asked_.elapsed() > kAnswerTimeMs);
    if (viewer_ && stale) closeViewer();
    if (!viewer_) startViewer();
    const QByteArray request =
        helpCommand_ == HelpCommand::Context ? "topic " + QByteArray::number(helpContext_) : QByteArray("contents");
    viewer_->write(request + '\n');
    if (!waiting_) asked_.start();
    waiting_ = true;
}

void HelpGateway::closeViewer() {
    if (!viewer_) return;
    QProcess* viewer = viewer_;
    viewer_ = nullptr;
    viewer->disconnect(this);
    // Killed, not waited for: it goes when the kernel has ended it.
    connect(viewer, &QProcess::finished, viewer, &QObject::deleteLater);
    viewer->kill();
    waiting_ = false;
    emit viewerEnded();
}

qint64 HelpGateway::viewerProcessId() const { return viewer_ ? viewer_->processId() : 0; }

void HelpGateway::startViewer() {
    auto* viewer = new QProcess(this);
    viewer_ = viewer;
    viewerHelpFile_ = helpFile_;
    std::error_code error;
    folderWasMissing_ = !std::filesystem::is_directory(helpFile_.parent_path(), error);
    waiting_ = false;
    output_.clear();
    // Its warnings go where the game's go, never into the game's memory.
    viewer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The viewer ends with the game, however the game ends; it starts in the help folder, whose
    // name is bytes of any encoding.
    const std::string folder = helpFile_.parent_path().string();
    viewer->setChildProcessModifier([folder] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Where the folder is not there, the viewer says so from wherever it is.
        [[maybe_unused]] const int moved = chdir(folder.c_str());
    });
    connect(viewer, &QProcess::readyReadStandardOutput, this, &HelpGateway::onViewerOutput);
    connect(viewer, &QProcess::finished, this, [this, viewer] {
        if (viewer_ == viewer) {
            viewer_ = nullptr;
            waiting_ = false;
            emit viewerEnded();
        }
        viewer->deleteLater();
    });
    connect(viewer, &QProcess::errorOccurred, this, [this, viewer](QProcess::ProcessError problem) {
        // A viewer that cannot be started is like one that ended at once: the next request tries again.
        if (problem == QProcess::FailedToStart && viewer_ == viewer) {
            viewer_ = nullptr;
            waiting_ = false;
            viewer->deleteLater();
            emit viewerEnded();
        }
    });
    const QByteArray file(helpFile_.c_str());
    viewer->start(QFile::decodeName(HelpViewerProgram().c_str()), {QString::fromLatin1(file.toPercentEncoding("/"))});
}

void HelpGateway::onViewerOutput() {
    if (!viewer_) return;
    output_ += viewer_->readAllStandardOutput();
    for (qsizetype end = output_.indexOf('\n'); end >= 0; end = output_.indexOf('\n')) {
        const QByteArray line = output_.left(end);
        output_.remove(0, end + 1);
        onViewerLine(line);
    }
    if (output_.size() > kLongestLine) output_.clear();
}

void HelpGateway::onViewerLine(const QByteArray& line) {
    if (line == "shown") {
        waiting_ = false;
        emit viewerAnswered();
    } else if (line.startsWith("web ")) {
        // Opened by the game: the viewer may start no program.
        const QUrl link = QUrl::fromEncoded(line.mid(4), QUrl::StrictMode);
        if (IsWebLink(link)) QDesktopServices::openUrl(link);
    } else if (line == "quit") {
        emit quitRequested();
    }
}

}  // namespace zentrova
