// The help gateway: the game's one way to open its help file at the contents or at a topic, in
// the help viewer, a program of its own.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProcess>

#include <filesystem>

namespace zentrova {

// The topics the Help menu opens.
inline constexpr int kOrderingTopic = 6;
inline constexpr int kLicenseTopic = 7;

// The viewer's executable, installed beside the game's.
inline constexpr char kHelpViewerName[] = "zentrova-help";

// The viewer program the gateways start: beside the running executable, unless set.
std::filesystem::path HelpViewerProgram();
void SetHelpViewerProgram(const std::filesystem::path& program);

enum class HelpCommand { Contents, Context };

// Set the file, the command and (for Context) the topic number, then ShowHelp. The viewer is a
// process of its own, whose pages, pictures and failures cannot reach the game: ShowHelp hands
// it the request and returns at once, and the game never waits for it. One viewer at a time:
// a later request goes to the one that runs.
class HelpGateway : public QObject {
    Q_OBJECT

public:
    explicit HelpGateway(QObject* parent);
    ~HelpGateway() override;

    void setHelpFile(const std::filesystem::path& file) { helpFile_ = file; }
    void setHelpCommand(HelpCommand command) { helpCommand_ = command; }
    void setHelpContext(int topic) { helpContext_ = topic; }
    void ShowHelp();

    // Ends the viewer, as the game does when its main window closes.
    void closeViewer();

    // The running viewer's process id, or 0.
    qint64 viewerProcessId() const;

signals:
    // The viewer has handled a request: shown the page or topic, or said why it cannot.
    void viewerAnswered();
    // The viewer has ended, closed or killed or by its limits.
    void viewerEnded();
    // The desktop's quit key, pressed in the viewer.
    void quitRequested();

private:
    void startViewer();
    void onViewerOutput();
    void onViewerLine(const QByteArray& line);

    std::filesystem::path helpFile_;
    HelpCommand helpCommand_ = HelpCommand::Contents;
    int helpContext_ = 0;
    QPointer<QProcess> viewer_;
    std::filesystem::path viewerHelpFile_;  // the file the running viewer shows
    bool folderWasMissing_ = false;         // when it began, so it cannot read the folder
    bool waiting_ = false;                  // for its answer to the last request, asked at `asked_`
    QElapsedTimer asked_;
    QByteArray output_;
};

}  // namespace zentrova
