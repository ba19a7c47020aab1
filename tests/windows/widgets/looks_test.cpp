// Labels show the game's captions as the characters they hold: a word file's line that looks
// like markup is never read as markup.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <memory>

#include "tests/support/window_fixture.h"
#include "windows/widgets/layout_fonts.h"
#include "windows/widgets/looks.h"

namespace zentrova {
namespace {

TEST(LabelLooks, ShowACaptionThatLooksLikeMarkupAsItsCharacters) {
    const LabelLook look{
        .background = std::nullopt, .text = Qt::black, .border = false, .centred = false, .font = DefaultFont()};
    for (const char* const caption : {"<b>at</b>", "a&amp;t", "<img src=x>"}) {
        SCOPED_TRACE(caption);
        const std::unique_ptr<QLabel> label(MakeLabel(nullptr, look, caption));
        EXPECT_GE(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(caption));
    }
}

}  // namespace
}  // namespace zentrova
