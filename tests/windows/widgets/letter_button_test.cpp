// Letter buttons keep a picture of their edge and draw only the caption on it; on the
// screen they must not differ by a pixel from push buttons with the same look drawn whole.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "tests/support/different_pixels.h"
#include "tests/support/window_fixture.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/looks.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::DifferentPixels;
using testing::MainWindowFixture;

class ButtonLooks : public MainWindowFixture {};

TEST_F(ButtonLooks, LetterButtonsAreThoseOfAWholePushButtonToThePixel) {
    open({"at"}, {"cantor"});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* frame = Child(*window, "Frame1");
    QPushButton* letter = Child<QPushButton>(*window, "Command2(0)");
    auto* whole = new QPushButton(frame);
    ApplyGraphicalButtonLook(whole, Rgb(0xDCE6EB), LayoutFont(LayoutFace::Arial, 14.25, true));
    whole->setGeometry(letter->geometry());
    whole->hide();

    // Each look twice, so the second caption is drawn on a kept edge.
    const std::vector<std::pair<const char*, std::function<void(QPushButton*)>>> looks = {
        {"plain", [](QPushButton* b) { b->clearFocus(); }},
        {"focused",
         [](QPushButton* b) {
             b->setFocus();
             EXPECT_TRUE(b->hasFocus());
         }},
        {"pressed", [](QPushButton* b) { b->setDown(true); }},
        {"disabled", [](QPushButton* b) { b->setEnabled(false); }},
    };
    for (const auto& [name, give] : looks) {
        for (const QString& caption : {QString("a"), QString("W"), QString::fromLatin1("\xe9"), QString()}) {
            QImage drawn[2];
            int index = 0;
            for (QPushButton* button : {letter, whole}) {
                button->setText(caption);
                button->setEnabled(true);
                button->setDown(false);
                button->show();
                give(button);
                drawn[index++] = frame->grab(button->geometry()).toImage();
                button->setDown(false);
                button->setEnabled(true);
                button->hide();
            }
            letter->show();
            EXPECT_EQ(DifferentPixels(drawn[0], drawn[1]), 0) << name << ", caption '" << caption.toStdString() << "'";
        }
    }
}

}  // namespace
}  // namespace zentrova
