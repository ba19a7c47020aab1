// The slot labels of the word frame: their look, their names, and where each stands.
#pragma once

#include <QLabel>
#include <QString>

#include <optional>

#include "core/word_column.h"
#include "windows/widgets/looks.h"

namespace zentrova {

// A slot label's place in its column, in twips: the game reads it back to stack the next slot.
struct SlotTwips {
    int top = 0;
    int height = 0;
};

// How every slot label looks, its template included.
LabelLook SlotLook();
// How a slot looks that shows a word the player did not find, at the round's end.
LabelLook RevealedSlotLook();

// The name of a slot label as the layout writes it, such as "Label4(2)".
QString SlotName(WordColumn column, int element);

// A hidden slot label in the word frame: a slot template, with the look of
// MakeLabel(SlotLook()) drawn without a style sheet.
QLabel* MakeSlotLabel(QWidget* frame);

// Where a slot label stands: its column and its element, 0 for the template.
struct SlotPlace {
    WordColumn column;
    int element = 0;
};
// Nothing for an object that is not a slot label or a template made by MakeSlotLabel.
std::optional<SlotPlace> SlotPlaceOf(const QObject* object);

// What a screen reader is told of an unfound slot: "Word of 3 letters, not found yet".
QString UnfoundName(WordColumn column);
// Of a slot that shows its word: found, "Word of 3 letters: cat", or shown at the
// round's end, "Word of 3 letters: cat, shown at the end".
QString FoundName(WordColumn column, const QString& word);
QString RevealedName(WordColumn column, const QString& word);

// Gives a slot a new place: its column and element, as a round takes it over.
void SetSlotPlace(QLabel* slot, SlotPlace place);

// Gives a slot the look of RevealedSlotLook, or back that of SlotLook.
void SetSlotRevealed(QLabel* slot, bool revealed);
bool IsSlotRevealed(const QLabel* slot);

// A new slot label of the frame's, hidden, with the font and indent of `model` (the template).
QLabel* MakeSlotLabelLike(const QLabel& model, SlotPlace place);

}  // namespace zentrova
