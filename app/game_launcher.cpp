// Handing over from the start-up window to the main window, and ending the program.
#include "app/game_launcher.h"

#include "windows/main_window.h"
#include "windows/start_window.h"
#include "windows/widgets/file_problem_text.h"

namespace zentrova {

GameLauncher::GameLauncher(std::filesystem::path appDir, GameSounds sounds, ErrorReporter reportError)
    : appDir_(std::move(appDir)), sounds_(std::move(sounds)), reportError_(std::move(reportError)) {}

void GameLauncher::begin() {
    auto* start = new Start;
    start->setAttribute(Qt::WA_DeleteOnClose);
    connect(start, &Start::startChosen, this, &GameLauncher::openMain);
    connect(start, &Start::cancelled, this, [this] { emit finished(0); });
    start->showCentred();
}

// The launch does no more than show Start: Main is built when START is pressed, and drawn
// while its start sound plays.
void GameLauncher::openMain() {
    // Start has closed: nothing is on the screen while Main loads.
    main_ = new Main(appDir_, sounds_);
    main_->setAttribute(Qt::WA_DeleteOnClose);
    connect(main_, &Main::wordFileFailed, this, &GameLauncher::fail);
    connect(main_, &QObject::destroyed, this, [this] {
        if (!failed_) emit finished(0);
    });
    if (auto error = main_->Load()) {
        fail(QString::fromStdString(WordFileMessage(*error)));
        return;
    }
    main_->show();
    // START was pressed in the window that just closed: the keyboard goes on in Main.
    main_->activateWindow();
}

void GameLauncher::fail(const QString& message) {
    failed_ = true;
    if (main_) main_->close();
    reportError_(message);
    emit finished(1);
}

}  // namespace zentrova
