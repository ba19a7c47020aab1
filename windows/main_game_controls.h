// The game controls of the main window on its real widgets.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/game_controls.h"
#include "windows/widgets/slot_label.h"

namespace zentrova {

// The controls of Main that the game reaches. Main's layout makes them; its parents own them.
struct GameWidgets {
    std::array<QPushButton*, kLetterCount> Command2{};  // the six letter buttons
    QLineEdit* Text1 = nullptr;                         // the word being built
    QPushButton* Command3 = nullptr;                    // ENTER
    QLabel* Label1 = nullptr;                           // the score
    QLabel* Label3 = nullptr;                           // the seconds left
    QLabel* Label11 = nullptr;                          // the status line under the slots
    QWidget* Frame2 = nullptr;                          // the word frame: the slots' parent
    QTimer* Timer1 = nullptr;                           // the countdown, a tick a second
    QTimer* Timer2 = nullptr;                           // the deferred start of a round
};

class MainGameControls final : public GameControls {
public:
    // `widgets` is filled by the layout before the first call and outlives this object;
    // `beep` sounds the beep.
    MainGameControls(const GameWidgets& widgets, std::function<void()> beep)
        : widgets_(widgets), beep_(std::move(beep)) {}

    // Element 0 of a column: the hidden template every slot of that column copies;
    // `label` is made by MakeSlotLabel.
    void addSlotTemplate(WordColumn column, QLabel* label, SlotTwips twips);
    // Null when the column has no such element.
    QLabel* slotLabel(WordColumn column, int element) const;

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

    // Tells a screen reader that each column's list changed, once a round's slots are all made.
    void announceColumns() const;

private:
    struct Slot {
        QLabel* label = nullptr;  // owned by the word frame
        SlotTwips twips;
    };
    using Column = std::map<int, Slot>;  // by element; Label4 to Label8

    Column& column(WordColumn column) { return slots_[column.index()]; }
    const Column& column(WordColumn column) const { return slots_[column.index()]; }
    Slot& slot(WordColumn column, int element) { return this->column(column).at(element); }
    const Slot& slot(WordColumn column, int element) const { return this->column(column).at(element); }

    const GameWidgets& widgets_;
    std::function<void()> beep_;
    std::array<Column, kColumnCount> slots_;
    // Slots of earlier rounds, hidden and nameless, that the next round's slots of the same
    // column take over: a round of many words then makes no widgets.
    std::array<std::vector<QLabel*>, kColumnCount> spares_;
};

}  // namespace zentrova
