// What a screen reader is told of the game's windows beyond Qt's own: the roles
// of its windows, of the announcer and of the help page, and the word frame as
// five lists of slots.
#pragma once

#include <QString>

#include "core/word_column.h"

class QWidget;

namespace zentrova {

// Teaches Qt's accessibility the game's own controls; once a process, before
// the first window is made.
void InstallAccessibility();

// What a reader hears of a column: "Words of 3 letters, 2 of 5 found".
QString ColumnSummary(WordColumn column, int slotCount, int found);

// Tells a reader that the column's summary has changed, when one listens.
void ColumnChanged(QWidget* wordFrame, WordColumn column);

}  // namespace zentrova
