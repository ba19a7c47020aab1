// Handing over from the start-up window to the main window, and ending the program.
#include "game_launcher.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "file_problem_text.h"
#include "main_window.h"
#include "paint_before_map.h"
#include "start_window.h"

namespace zentrova {

GameLauncher::GameLauncher(std::filesystem::path appDir, GameSounds sounds, ErrorReporter reportError)
    : appDir_(std::move(appDir)), sounds_(std::move(sounds)), reportError_(std::move(reportError)) {}

void GameLauncher::begin() {
    auto* start = new Start;
    start->setAttribute(Qt::WA_DeleteOnClose);
    connect(start, &Start::startChosen, this, &GameLauncher::openMain);
    connect(start, &Start::cancelled, this, [this] {
        delete main_;
        emit finished(0);
    });
    start->installEventFilter(this);
    start->showCentred();
}

// The main window's slowest picture is drawn, and then the window itself is
// built and drawn, while the player looks at the start-up window, once that
// has been painted: after START only the word files are read before Main's
// sound, and Main shows as soon as the sound ends. Each step is a turn of the
// event loop of its own, so that a press of START in between is not held. The
// drawing of the start-up window before it is mapped does not count: it is not
// shown yet.
bool GameLauncher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            Main::DrawPicturesAhead();
            QTimer::singleShot(0, this, &GameLauncher::buildMain);
        });
    }
    return QObject::eventFilter(watched, event);
}

// Drawn and handed to the X server before its sound: mapped after the sound, Main shows
// painted at once.
void GameLauncher::buildMain() {
    if (main_) return;
    main_ = new Main(appDir_, sounds_);
    main_->setAttribute(Qt::WA_DeleteOnClose);
    PaintBeforeMap(*main_);
}

void GameLauncher::openMain() {
    // Start has closed: nothing is on the screen while Main loads.
    buildMain();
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
