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

// The heavy faces of the layout look heavy: Arial Black's stand-in is black, Impact's bold,
// and the plain faces stay regular unless a control asks for bold.
TEST(LayoutFonts, EachFaceKeepsItsWeight) {
    struct Case {
        LayoutFace face;
        int lightest;
        int heaviest;
    };
    for (const Case row : {Case{LayoutFace::MsSansSerif, QFont::Normal, QFont::Medium},
                           Case{LayoutFace::Arial, QFont::Normal, QFont::Medium},
                           Case{LayoutFace::ArialBlack, QFont::ExtraBold, QFont::Black},
                           Case{LayoutFace::Impact, QFont::Bold, QFont::Black}}) {
        const int weight = QFontInfo(LayoutFont(row.face, 12)).weight();
        EXPECT_GE(weight, row.lightest) << static_cast<int>(row.face);
        EXPECT_LE(weight, row.heaviest) << static_cast<int>(row.face);
    }
    EXPECT_GE(QFontInfo(LayoutFont(LayoutFace::Arial, 12, true)).weight(), QFont::Bold);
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
