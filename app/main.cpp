// Zentrova's entry point: the application, its icon, and the start-up window.
#include <QApplication>
#include <QMessageBox>
#include <QThreadPool>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/game_launcher.h"
#include "app/process_limits.h"
#include "app/screen_fit.h"
#include "app/session_bus.h"
#include "app/window_system.h"
#include "product.h"
#include "system/app_directory.h"
#include "system/wave_playback.h"
#include "windows/ahead/pictures.h"
#include "windows/start_window.h"
#include "windows/widgets/window_icon.h"

int main(int argc, char* argv[]) {
    zentrova::IgnoreBrokenPipes();
    // Before Qt, whose threads might not start: no window could say it then.
    if (const auto problem = zentrova::TooLittleAddressSpace()) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    zentrova::ChooseWindowSystem();
    // The main window whole on the screen, at the desktop's scale or the largest below it that fits.
    zentrova::FitScaleToTheScreen();
    zentrova::KeepToTheSessionBusThereIs();
    QApplication app(argc, argv);
    // While the launcher builds Start: its slowest parts, begun on threads of their own.
    const std::jthread fontDatabaseRead = zentrova::Start::BeginAhead();
    // Qt's painting splits a large fill over the threads of its global pool, one a core. The
    // game's pictures come out no sooner for it, at more processor time and about a thousand
    // more context switches a launch, and nothing else of the game uses the pool: one thread.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setApplicationName(zentrova::kProductName);
    // Lets docks match the window to its desktop entry.
    QGuiApplication::setDesktopFileName(zentrova::kAppId);
    QApplication::setWindowIcon(zentrova::WindowIcon(zentrova::pictures::kNotebook.resource));
    // The launcher ends the program itself: between Start and Main no window is open.
    QApplication::setQuitOnLastWindowClosed(false);

    const auto reportError = [](const QString& message) {
        QMessageBox::critical(nullptr, zentrova::kProductName, message);
    };
    // The folder of the executable itself, with links resolved, holds the data.
    const auto appDir = zentrova::ApplicationDirectory();
    if (!appDir) {
        reportError(zentrova::kProductName +
                    " cannot tell which folder it runs from, so it cannot find its word files.");
        return 1;
    }
    zentrova::GameLauncher launcher(*appDir, {zentrova::Roll, zentrova::PlayWithoutWaiting, zentrova::RollWhile},
                                    reportError);
    QObject::connect(&launcher, &zentrova::GameLauncher::finished, &app, &QCoreApplication::exit);
    launcher.begin();
    return QApplication::exec();
}
