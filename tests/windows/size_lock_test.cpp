// The window size lock: Main keeps its design size, and moves as it is asked.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture.h"
#include "windows/main_window.h"
#include "windows/widgets/twips.h"

namespace zentrova {
namespace {

TEST(SizeLock, AResizeLeavesTheMainWindowAtItsDesignSize) {
    testing::TempFolder folder;
    folder.write("words", "\r\nat\r\n");
    folder.write("words2", "attack\r\n");
    folder.write("accepted", "\r\n");
    Main window(folder.path(), [](const std::filesystem::path&) {});
    ASSERT_FALSE(window.Load().has_value());
    window.show();
    const QSize design = window.size();
    EXPECT_EQ(window.centralWidget()->size(), TwipsSize(11715, 8100));
    window.resize(design + QSize(200, 150));
    window.resize(design - QSize(100, 100));
    EXPECT_EQ(window.size(), design);
    EXPECT_EQ(window.minimumSize(), design);
    EXPECT_EQ(window.maximumSize(), design);
    window.move(40, 30);
    EXPECT_EQ(window.pos(), QPoint(40, 30));
}

}  // namespace
}  // namespace zentrova
