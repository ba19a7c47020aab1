// The main window's game controls: the game's texts shown on the widgets, and the slots made and removed.
#include "windows/main_game_controls.h"

#include "windows/reader/accessibility.h"
#include "windows/widgets/fitted_caption.h"
#include "windows/widgets/game_text.h"
#include "windows/widgets/slot_label.h"
#include "windows/widgets/twips.h"

namespace zentrova {
namespace {

// Builds the spoken name from the label's present text and revealed flag, so callers set both
// first. Empty text gives the unfound name even when the flag is on.
void DescribeSlot(WordColumn column, QLabel* slot) {
    slot->setAccessibleName(slot->text().isEmpty() ? UnfoundName(column)
                            : IsSlotRevealed(slot) ? RevealedName(column, slot->text())
                                                   : FoundName(column, slot->text()));
    ColumnChanged(slot->parentWidget(), column);
}

// Enabling a timer that already runs leaves its rhythm as it is.
void Enable(QTimer* timer, bool enabled) {
    if (!enabled) {
        timer->stop();
    } else if (!timer->isActive()) {
        // QTimer::start on a running timer begins its interval again: with a one-second tick,
        // enabling 0.9 seconds in would put the tick off to 1.9 seconds.
        timer->start();
    }
}

}  // namespace

// Must come before createSlot for the column, which looks up element 0 with at() and throws
// std::out_of_range where there is none.
void MainGameControls::addSlotTemplate(WordColumn column, QLabel* label, SlotTwips twips) {
    SetSlotPlace(label, {.column = column, .element = 0});
    this->column(column)[0] = {label, twips};
}

// Looks up with find, so a missing element gives null; the methods that go through slot() throw
// instead.
QLabel* MainGameControls::slotLabel(WordColumn column, int element) const {
    const Column& labels = this->column(column);
    const auto found = labels.find(element);
    return found == labels.end() ? nullptr : found->second.label;
}

// An index outside the array throws from at(); a negative one does too, since the cast turns it
// into a huge value.
std::string MainGameControls::letterCaption(int index) const {
    return Bytes(widgets_.Command2.at(static_cast<std::size_t>(index))->text());
}

void MainGameControls::setLetterCaption(int index, const std::string& caption) {
    QPushButton* button = widgets_.Command2.at(static_cast<std::size_t>(index));
    button->setText(Latin1(caption));
    button->setAccessibleName(caption.empty() ? "Letter, empty" : "Letter " + Latin1(caption));
}

void MainGameControls::setLetterEnabled(int index, bool enabled) {
    widgets_.Command2.at(static_cast<std::size_t>(index))->setEnabled(enabled);
}

std::string MainGameControls::entryText() const { return Bytes(widgets_.Text1->text()); }

void MainGameControls::setEntryText(const std::string& text) { widgets_.Text1->setText(Latin1(text)); }

void MainGameControls::setEnterEnabled(bool enabled) { widgets_.Command3->setEnabled(enabled); }

// The label shows the bare caption, so the accessible name says what it is: "120" is read as
// "Score 120".
void MainGameControls::setScoreCaption(const std::string& caption) {
    ShowFitted(*widgets_.Label1, Latin1(caption));
    widgets_.Label1->setAccessibleName("Score " + Latin1(caption));
}

void MainGameControls::setTimeCaption(const std::string& caption) {
    ShowFitted(*widgets_.Label3, Latin1(caption));
    widgets_.Label3->setAccessibleName("Seconds left " + Latin1(caption));
}

void MainGameControls::setStatusCaption(const std::string& caption) { widgets_.Label11->setText(Latin1(caption)); }

// A spare of the column is taken over where there is one; otherwise the
// template's font and indent are shared with a new label, not worked out again.
void MainGameControls::createSlot(WordColumn column, int element) {
    // This reference stays good past the insertion below, since a std::map does not move its
    // elements.
    const Slot& source = slot(column, 0);
    std::vector<QLabel*>& spares = spares_[column.index()];
    QLabel* label = nullptr;
    if (spares.empty()) {
        label = MakeSlotLabelLike(*source.label, {.column = column, .element = element});
        label->setGeometry(source.label->geometry());
        label->stackUnder(widgets_.Label11);  // the status line stays in front of the slots
        label->setAccessibleName(UnfoundName(column));
    } else {
        // A spare comes from destroySlot already hidden, empty and with the unfound name, so only
        // its place and object name are set. It still sits where its last round left it, while its
        // twips start as the template's; setSlotTop brings the two together.
        label = spares.back();
        spares.pop_back();
        SetSlotPlace(label, {.column = column, .element = element});
    }
    label->setObjectName(SlotName(column, element));
    this->column(column)[element] = {label, source.twips};
}

int MainGameControls::slotTop(WordColumn column, int element) const { return slot(column, element).twips.top; }

int MainGameControls::slotHeight(WordColumn column, int element) const { return slot(column, element).twips.height; }

// The twips are kept as given beside the pixel position, so slotTop returns the exact value set,
// not one converted back from pixels.
void MainGameControls::setSlotTop(WordColumn column, int element, int top) {
    Slot& moved = slot(column, element);
    moved.twips.top = top;
    moved.label->move(moved.label->x(), Twips(top));
}

void MainGameControls::setSlotVisible(WordColumn column, int element, bool visible) {
    slot(column, element).label->setVisible(visible);
}

void MainGameControls::setSlotCaption(WordColumn column, int element, const std::string& caption) {
    QLabel* label = slot(column, element).label;
    label->setText(Latin1(caption));
    DescribeSlot(column, label);
}

// The flag goes on before DescribeSlot reads it, and stays on until destroySlot clears it.
void MainGameControls::revealSlot(WordColumn column, int element, const std::string& caption) {
    QLabel* label = slot(column, element).label;
    SetSlotRevealed(label, true);
    label->setText(Latin1(caption));
    DescribeSlot(column, label);
}

// The label is hidden, emptied and kept for the next round's slots of its column.
void MainGameControls::destroySlot(WordColumn column, int element) {
    if (element == 0) return;  // the template stays with the window
    Column& labels = this->column(column);
    const auto found = labels.find(element);
    if (found == labels.end()) return;
    // Taken out before the erase, which ends the Slot but not the label: the word frame owns that.
    QLabel* label = found->second.label;
    labels.erase(found);
    label->hide();
    label->setObjectName(QString());
    SetSlotRevealed(label, false);
    // A slot with no text already has the unfound name, from createSlot or DescribeSlot.
    if (!label->text().isEmpty()) {
        label->clear();
        label->setAccessibleName(UnfoundName(column));
    }
    // After a round of five slots in a column, one of seven takes these five and makes two.
    spares_[column.index()].push_back(label);
}

// createSlot and destroySlot send no change notice themselves.
void MainGameControls::announceColumns() const {
    for (const WordColumn column : kWordColumns) ColumnChanged(widgets_.Frame2, column);
}

void MainGameControls::setCountdownEnabled(bool enabled) { Enable(widgets_.Timer1, enabled); }

void MainGameControls::setDeferredStartEnabled(bool enabled) { Enable(widgets_.Timer2, enabled); }

// An empty function would throw here, so the constructor needs a callable one.
void MainGameControls::beep() { beep_(); }

}  // namespace zentrova
