// The game's side of the help viewer alone: asks the gateway for the contents, says the viewer's
// process id once it has shown them, and runs until it is ended.
//   help_gateway_probe VIEWER_PROGRAM HELP_FILE
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

#include "windows/help/help_gateway.h"

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s VIEWER_PROGRAM HELP_FILE\n", argv[0]);
        return 2;
    }
    zentrova::SetHelpViewerProgram(argv[1]);
    zentrova::HelpGateway gateway(nullptr);
    gateway.setHelpFile(argv[2]);
    gateway.setHelpCommand(zentrova::HelpCommand::Contents);
    QObject::connect(&gateway, &zentrova::HelpGateway::viewerAnswered, [&gateway] {
        std::printf("viewer %lld\n", static_cast<long long>(gateway.viewerProcessId()));
        std::fflush(stdout);
    });
    gateway.ShowHelp();
    return QCoreApplication::exec();
}
