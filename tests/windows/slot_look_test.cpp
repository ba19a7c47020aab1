// Slots take their look from a palette and a frame; drawn, they must not differ by a pixel
// from labels with the slot look's style sheet, the way every slot was once made.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include <algorithm>

#include "looks.h"
#include "main_game_controls.h"
#include "window_fixture.h"

namespace zentrova {
namespace {

using testing::MainWindowFixture;
using testing::Tick;

// How many pixels two pictures differ in; every pixel when their sizes differ.
qsizetype DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return std::max<qsizetype>(a.width() * a.height(), b.width() * b.height());
    const QImage left = a.convertToFormat(QImage::Format_ARGB32), right = b.convertToFormat(QImage::Format_ARGB32);
    qsizetype different = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) different += left.pixel(x, y) != right.pixel(x, y);
    }
    return different;
}

class SlotLooks : public MainWindowFixture {};

TEST_F(SlotLooks, AreThoseOfTheSlotStyleSheetToThePixel) {
    // One word in every column, and captions that fit, fill and overflow a slot.
    open({"at", "cat", "coat", "actor", "cantor"}, {"cantor"});
    window->show();
    Tick(*window, "Timer2");
    for (const WordColumn column : kWordColumns) {
        QLabel* slot = window->slotLabel(column, 1);
        ASSERT_NE(slot, nullptr) << "column " << column.number;
        for (const QString& caption :
             {QString(), QString("at"), QString("Wg"), QString("cantor"), QString::fromLatin1("\xe9t\xe9")}) {
            slot->setText(caption);
            QLabel* drawnBefore = MakeLabel(slot->parentWidget(), slot->geometry(), SlotLook(), caption);
            drawnBefore->show();
            const QImage now = slot->grab().toImage(), before = drawnBefore->grab().toImage();
            EXPECT_EQ(DifferentPixels(now, before), 0)
                << "column " << column.number << ", caption '" << caption.toStdString() << "'";
            delete drawnBefore;
        }
    }
}

}  // namespace
}  // namespace zentrova
