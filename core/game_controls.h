// The only way the game core reaches the main window: its game controls.
#pragma once

#include <string>

#include "core/word_column.h"

namespace zentrova {

inline constexpr int kLetterCount = 6;

// Texts are the word files' 8-bit bytes; the window converts them for display.
// Positions and sizes are in twips.
class GameControls {
public:
    virtual ~GameControls() = default;

    // Command2(index), index 0 to 5: the letter buttons.
    virtual std::string letterCaption(int index) const = 0;
    virtual void setLetterCaption(int index, const std::string& caption) = 0;
    virtual void setLetterEnabled(int index, bool enabled) = 0;

    // Text1: the entry box.
    virtual std::string entryText() const = 0;
    virtual void setEntryText(const std::string& text) = 0;

    // Command3: ENTER.
    virtual void setEnterEnabled(bool enabled) = 0;

    virtual void setScoreCaption(const std::string& caption) = 0;   // Label1
    virtual void setTimeCaption(const std::string& caption) = 0;    // Label3
    virtual void setStatusCaption(const std::string& caption) = 0;  // Label11

    // The slot label arrays Label4 to Label8, one per column. Element 0 is the
    // hidden template; createSlot makes element n as a copy of it.
    virtual void createSlot(WordColumn column, int element) = 0;
    virtual int slotTop(WordColumn column, int element) const = 0;
    virtual int slotHeight(WordColumn column, int element) const = 0;
    virtual void setSlotTop(WordColumn column, int element, int top) = 0;
    virtual void setSlotVisible(WordColumn column, int element, bool visible) = 0;
    virtual void setSlotCaption(WordColumn column, int element, const std::string& caption) = 0;
    // Shows the word of a slot the player did not find, at the round's end, so
    // that it looks unlike the found ones; a slot made anew is not revealed.
    virtual void revealSlot(WordColumn column, int element, const std::string& caption) = 0;
    virtual void destroySlot(WordColumn column, int element) = 0;

    virtual void setCountdownEnabled(bool enabled) = 0;      // Timer1
    virtual void setDeferredStartEnabled(bool enabled) = 0;  // Timer2

    virtual void beep() = 0;
};

}  // namespace zentrova
