// A stand-in for the main window's game controls that records every change as one line.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/game_controls.h"

namespace zentrova::testing {

// Lines read like "Command2(0).Caption=a", "Label5(1).Top=600", "Label4(2).Reveal=at", "Beep".
// The state of every control is kept too, so queries answer as the window would.
class RecordingControls : public GameControls {
public:
    struct Slot {
        int top = 0;
        int height = 0;
        bool visible = false;
        std::string caption;
        bool revealed = false;
        friend bool operator==(const Slot&, const Slot&) = default;
    };

    RecordingControls();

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
    void revealSlot(WordColumn column, int element, const std::string& caption) override;
    void destroySlot(WordColumn column, int element) override;
    void setCountdownEnabled(bool enabled) override;
    void setDeferredStartEnabled(bool enabled) override;
    void beep() override;

    // The lines recorded since the last call, which clears them.
    std::vector<std::string> takeLog();

    // A line of the test's own among the controls' lines, such as a sound played.
    void note(std::string line) { record(std::move(line)); }

    // Typing into the entry box, as the player does: not recorded.
    void type(const std::string& text) { entry_ = text; }

    std::array<std::string, kLetterCount> letterCaptions;
    std::array<bool, kLetterCount> letterEnabled;
    bool enterEnabled = true;
    std::string score, time, status;
    bool countdownEnabled = false, deferredStartEnabled = false;
    int beeps = 0;
    // Label4 to Label8; element 0 is the template at top 195, 375 high.
    std::array<std::map<int, Slot>, kColumnCount> slots;

private:
    static std::string slotName(WordColumn column, int element);
    const Slot& slot(WordColumn column, int element) const;
    Slot& slot(WordColumn column, int element);
    void record(std::string line) { log_.push_back(std::move(line)); }

    std::string entry_;
    std::vector<std::string> log_;
};

}  // namespace zentrova::testing
