// What a screen reader is told of the game's windows beyond Qt's own: the roles
// of its windows, of the announcer and of the help page, and the word frame as
// five lists of slots.
#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

#include "core/word_column.h"

class QLabel;
class QWidget;

namespace zentrova {

// Teaches Qt's accessibility the game's own controls; once a process, before
// the first window is made.
void InstallAccessibility();

// What a reader hears of a column: "Words of 3 letters, 2 of 5 found".
QString ColumnSummary(WordColumn column, int slotCount, int found, int shownAtTheEnd = 0);

// Tells a reader that the column's summary has changed, when one listens.
void ColumnChanged(QWidget* wordFrame, WordColumn column);

// Tells a reader, as it ends, of each label whose text changed while it lived:
// the clock and the score change their text through the game alone.
class CaptionWatch {
public:
    explicit CaptionWatch(std::initializer_list<QLabel*> labels);
    ~CaptionWatch();
    CaptionWatch(const CaptionWatch&) = delete;
    CaptionWatch& operator=(const CaptionWatch&) = delete;

private:
    QList<std::pair<QLabel*, QString>> before_;
};

}  // namespace zentrova
