// The help gateway hands the file and the topic to the game's help viewer.
#include "windows/help/help_gateway.h"

#include "windows/help/help_viewer.h"

namespace zentrova {

HelpGateway::HelpGateway(QObject* parent) : QObject(parent), viewer_(std::make_unique<HelpViewer>()) {
    setObjectName("CommonDialog1");
}

HelpGateway::~HelpGateway() = default;

void HelpGateway::ShowHelp() {
    if (helpCommand_ == HelpCommand::Context) {
        viewer_->showTopic(helpFile_, helpContext_);
    } else {
        viewer_->showContents(helpFile_);
    }
}

}  // namespace zentrova
