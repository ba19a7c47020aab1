// The help viewer program: the game's help in a process of its own, held by the kernel to its
// memory, its time and the help folder, so that no page or picture can reach the game.
//   zentrova-help HELP_FILE      (percent-encoded; requests on standard input, as the game sends them)
#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <filesystem>

#include "product.h"
#include "windows/help/help_viewer.h"
#include "windows/help/viewer_commands.h"
#include "windows/help/viewer_fence.h"
#include "windows/reader/accessibility.h"
#include "windows/widgets/window_icon.h"

int main(int argc, char* argv[]) {
    zentrova::LimitHelpViewerProcess();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s HELP_FILE\n", argv[0]);
        return 2;
    }
    // The file's name as bytes of any encoding, which the game percent-encodes.
    const std::filesystem::path helpFile = QByteArray::fromPercentEncoding(argv[1]).toStdString();
    QApplication app(argc, argv);
    QApplication::setApplicationName(zentrova::kProductName);
    QGuiApplication::setDesktopFileName(zentrova::kAppId);
    QApplication::setWindowIcon(zentrova::WindowIcon(":/pictures/notebook.svg"));
    zentrova::InstallAccessibility();

    zentrova::HelpViewer viewer;
    // From here on, only the help folder and the fonts can be read.
    zentrova::PrepareFencedViewer(viewer, helpFile.parent_path());
    const zentrova::ViewerCommands commands(viewer, helpFile);
    return QApplication::exec();
}
