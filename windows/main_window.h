// Main: the game window. It lays out the controls, carries the menus and owns the game.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/game.h"
#include "core/uniform_source.h"
#include "windows/game_sounds.h"
#include "windows/help/help_gateway.h"
#include "windows/main_game_controls.h"
#include "windows/reader/round_commentary.h"

namespace zentrova {

class About;

class Main : public QMainWindow {
    Q_OBJECT

public:
    // `appDir` holds the word files, sounds and help; `sounds` plays them.
    Main(std::filesystem::path appDir, GameSounds sounds,
         std::unique_ptr<UniformSource> random = std::make_unique<ClockSeededSource>(), QWidget* parent = nullptr);
    ~Main() override;

    // The window's Load event: the word files, then the start sound, then the
    // size lock. On an error nothing else happens and the window must not be shown.
    // While the start sound plays, the window is drawn and handed to the X server,
    // so that it shows painted the moment it is mapped.
    std::optional<WordFileError> Load();

    // The window closes the windows it opened (About, help) when it closes.
    void addDependentWindow(QWidget* window);

    const Game* game() const { return game_.get(); }
    QLabel* slotLabel(WordColumn column, int element) const { return controls_.slotLabel(column, element); }

signals:
    // A word file that could be read at load can no longer be read: the game must end.
    void wordFileFailed(const QString& message);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildEntryFrame(QWidget* frame);
    void buildWordFrame(QWidget* frame);
    void buildMenus();
    void onDeferredStart();
    void About1Click();
    // The Help menu's items: `topic` only with HelpCommand::Context.
    void showHelp(HelpCommand command, std::optional<int> topic = std::nullopt);

    // What a handler has shown so far goes on the screen before its sound holds the thread.
    void playAfterPainting(const std::filesystem::path& wave);
    void beep();

    std::filesystem::path appDir_;
    GameSounds sounds_;
    std::unique_ptr<UniformSource> random_;

    GameWidgets widgets_;              // the controls the game reaches, with their layout names
    QToolButton* Command1_ = nullptr;  // New Game
    QLabel* messageLine_ = nullptr;    // the answer to the last word, and the round's news
    QTimer Timer1_;                    // the countdown
    QTimer Timer2_;                    // the deferred start of a round
    MainGameControls controls_{widgets_, [this] { beep(); }};
    std::unique_ptr<Game> game_;  // made at Load; gone before the controls it reaches
    // What the player is told of the round, on the screen and by a screen reader.
    std::unique_ptr<RoundCommentary> commentary_;

    std::vector<QPointer<QWidget>> dependents_;
    HelpGateway* CommonDialog1_ = nullptr;  // the help viewer's gateway
    // The application's help-file setting: formed and stored before each help call.
    std::filesystem::path helpFile_;
    std::unique_ptr<About> about_;  // made at the first "About", kept until Main goes
};

}  // namespace zentrova
