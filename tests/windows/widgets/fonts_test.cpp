// Every face the windows use resolves to an installed free face, never to a stand-in.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "tests/support/window_fixture.h"
#include "windows/widgets/layout_fonts.h"

namespace zentrova {
namespace {

TEST(LayoutFonts, EachLayoutFaceResolvesToItsFreeFace) {
    for (LayoutFace face : {LayoutFace::MsSansSerif, LayoutFace::Arial, LayoutFace::ArialBlack, LayoutFace::Impact}) {
        const QFontInfo info(LayoutFont(face, 12));
        EXPECT_EQ(info.family(), FreeFaceFor(face).family) << static_cast<int>(face);
        EXPECT_TRUE(info.exactMatch()) << info.family().toStdString();
    }
}

using WindowFonts = testing::MainWindowFixture;

TEST_F(WindowFonts, EveryWidgetOfTheMainWindowUsesAFaceOfTheTable) {
    open({"at"}, {"attack"});
    QStringList families;
    for (LayoutFace face : {LayoutFace::MsSansSerif, LayoutFace::Arial, LayoutFace::ArialBlack, LayoutFace::Impact}) {
        families << FreeFaceFor(face).family;
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        EXPECT_TRUE(families.contains(QFontInfo(widget->font()).family()))
            << widget->objectName().toStdString() << ": " << QFontInfo(widget->font()).family().toStdString();
    }
}

}  // namespace
}  // namespace zentrova
