// The program's course: Start first, then Main, and the end when the last window closes.
#pragma once

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>

#include "core/game.h"
#include "windows/main_window.h"

namespace zentrova {

class Start;

class GameLauncher : public QObject {
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString& message)>;

    // `reportError` tells the player why the game cannot go on (a message box
    // in the program itself).
    GameLauncher(std::filesystem::path appDir, GameSounds sounds, ErrorReporter reportError);

    // Shows the start-up window.
    void begin();

    Main* mainWindow() const { return main_; }

signals:
    // The program ends with this exit status: 0 when its last window closed,
    // 1 when a word file could not be used.
    void finished(int exitStatus);

private:
    void openMain();
    void fail(const QString& message);

    std::filesystem::path appDir_;
    GameSounds sounds_;
    ErrorReporter reportError_;
    QPointer<Main> main_;
    bool failed_ = false;
};

}  // namespace zentrova
