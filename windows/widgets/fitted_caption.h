// A caption made smaller where it would not fit its label.
#pragma once

#include <QLabel>
#include <QString>

namespace zentrova {

// Shows `text` on `label` in the font the layout gave the label, or in the
// largest smaller size of it that fits the label's width, so that a long
// number is never cut at its ends. The first call takes the label's font as
// the layout's.
void ShowFitted(QLabel& label, const QString& text);

}  // namespace zentrova
