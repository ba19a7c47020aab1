// Slots take their look from a palette and a frame; drawn, they must not differ by a pixel
// from labels with the slot look's style sheet, the way every slot was once made, found
// or shown at the round's end.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "tests/support/different_pixels.h"
#include "tests/support/window_fixture.h"
#include "windows/main_game_controls.h"
#include "windows/widgets/looks.h"
#include "windows/widgets/slot_label.h"

namespace zentrova {
namespace {

using testing::DifferentPixels;
using testing::MainWindowFixture;
using testing::Tick;

class SlotLooks : public MainWindowFixture {};

TEST_F(SlotLooks, AreThoseOfTheSlotStyleSheetToThePixel) {
    // One word in every column, and captions that fit, fill and overflow a slot.
    open({"at", "cat", "coat", "actor", "cantor"}, {"cantor"});
    window->show();
    Tick(*window, "Timer2");
    for (const WordColumn column : kWordColumns) {
        QLabel* slot = window->slotLabel(column, 1);
        ASSERT_NE(slot, nullptr) << "column " << column.number;
        // Found, then shown at the round's end, then found again as a new round takes it over.
        for (const bool revealed : {false, true, false}) {
            SetSlotRevealed(slot, revealed);
            for (const QString& caption :
                 {QString(), QString("at"), QString("Wg"), QString("cantor"), QString::fromLatin1("\xe9t\xe9")}) {
                slot->setText(caption);
                QLabel* drawnBefore = MakeLabel(slot->parentWidget(), slot->geometry(),
                                                revealed ? RevealedSlotLook() : SlotLook(), caption);
                drawnBefore->show();
                const QImage now = slot->grab().toImage(), before = drawnBefore->grab().toImage();
                EXPECT_EQ(DifferentPixels(now, before), 0) << "column " << column.number << ", caption '"
                                                           << caption.toStdString() << "', revealed " << revealed;
                delete drawnBefore;
            }
        }
    }
}

}  // namespace
}  // namespace zentrova
