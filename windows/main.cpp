// Zentrova's entry point: the application, its icon, and the main window.
#include <QApplication>
#include <QMessageBox>

#include <filesystem>

#include "main_window.h"
#include "wave_playback.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zentrova");
    QApplication::setWindowIcon(QIcon(":/pictures/notebook.svg"));

    // The folder of the executable itself, with links resolved, holds the data.
    const std::filesystem::path appDir = QCoreApplication::applicationDirPath().toStdString();
    auto* window = new zentrova::Main(appDir, zentrova::Roll);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &zentrova::Main::wordFileFailed, [&app](const QString& message) {
        QMessageBox::critical(nullptr, "Zentrova", message);
        app.exit(1);
    });
    if (auto error = window->Load()) {
        QMessageBox::critical(nullptr, "Zentrova", QString::fromStdString(error->message()));
        delete window;
        return 1;
    }
    window->show();
    return QApplication::exec();
}
