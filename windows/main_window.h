// Main: the game window. It carries the game controls and owns the game.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "game.h"
#include "game_controls.h"
#include "help_gateway.h"
#include "uniform_source.h"

namespace zentrova {

class About;

class Main : public QMainWindow, private GameControls {
    Q_OBJECT

public:
    // `appDir` holds the word files, sounds and help; `play` plays one wave file to its end.
    Main(std::filesystem::path appDir, WavePlayer play,
         std::unique_ptr<UniformSource> random = std::make_unique<ClockSeededSource>(), QWidget* parent = nullptr);
    ~Main() override;

    // The window's Load event: the word files, then the start sound, then the
    // size lock. On an error nothing else happens and the window must not be shown.
    std::optional<WordFileError> Load();

    // The window closes the windows it opened (About, help) when it closes.
    void addDependentWindow(QWidget* window);

    const Game* game() const { return game_.get(); }
    QLabel* slotLabel(WordColumn column, int element) const;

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

    // The game controls, on the real widgets.
    std::string letterCaption(int index) const override;
    void setLetterCaption(int index, const std::string& caption) override;
    void setLetterEnabled(int index, bool enabled) override;
    std::string entryText() const override;
    void setEntryText(const std::string& text) override;
    void setEnterEnabled(bool enabled) override;
    void setScoreCaption(const std::string& caption) override;
    void setTimeCaption(const std::string& caption) override;
    void setStatusCaption(const std::string& caption) override;
    void createSlot(WordColumn column, int element) override;
    int slotTop(WordColumn column, int element) const override;
    int slotHeight(WordColumn column, int element) const override;
    void setSlotTop(WordColumn column, int element, int top) override;
    void setSlotVisible(WordColumn column, int element, bool visible) override;
    void setSlotCaption(WordColumn column, int element, const std::string& caption) override;
    void destroySlot(WordColumn column, int element) override;
    void setCountdownEnabled(bool enabled) override;
    void setDeferredStartEnabled(bool enabled) override;
    void beep() override;

    void describeSlot(WordColumn column, QLabel* slot) const;

    std::filesystem::path appDir_;
    WavePlayer play_;
    std::unique_ptr<UniformSource> random_;
    std::unique_ptr<Game> game_;

    std::array<QPushButton*, kLetterCount> Command2_{};
    QLineEdit* Text1_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QToolButton* Command1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label11_ = nullptr;
    QWidget* Frame2_ = nullptr;
    // Label4 to Label8: element 0 is the hidden template of each column.
    std::array<std::map<int, QLabel*>, kColumnCount> slotLabels_;
    QTimer Timer1_;
    QTimer Timer2_;
    std::vector<QPointer<QWidget>> dependents_;
    HelpGateway* CommonDialog1_ = nullptr;
    // The application's help-file setting: formed and stored before each help call.
    std::filesystem::path helpFile_;
    std::unique_ptr<About> about_;  // made at the first "About", kept until Main goes
};

}  // namespace zentrova
