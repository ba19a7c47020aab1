// The help gateway: the game's one way to open its help file at the contents or at a topic.
#pragma once

#include <QObject>

#include <filesystem>
#include <memory>

namespace zentrova {

class HelpViewer;

// The topics the Help menu opens.
inline constexpr int kOrderingTopic = 6;
inline constexpr int kLicenseTopic = 7;

enum class HelpCommand { Contents, Context };

// Set the file, the command and (for Context) the topic number, then ShowHelp.
// The viewer is a window of its own; ShowHelp returns at once.
class HelpGateway : public QObject {
    Q_OBJECT

public:
    explicit HelpGateway(QObject* parent);
    ~HelpGateway() override;

    void setHelpFile(const std::filesystem::path& file) { helpFile_ = file; }
    void setHelpCommand(HelpCommand command) { helpCommand_ = command; }
    void setHelpContext(int topic) { helpContext_ = topic; }
    void ShowHelp();

    // The viewer window, one for the gateway's whole life.
    HelpViewer* viewer() const { return viewer_.get(); }

private:
    std::filesystem::path helpFile_;
    HelpCommand helpCommand_ = HelpCommand::Contents;
    int helpContext_ = 0;
    std::unique_ptr<HelpViewer> viewer_;
};

}  // namespace zentrova
