// The application directory's table against the shipped data: every file it names is there.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app_files.h"

namespace zentrova {
namespace {

TEST(AppFiles, EveryFileOfTheTableIsShippedAsAPlainFile) {
    for (const AppFileEntry& entry : kAppFiles) {
        const auto path = AppFilePath(ZENTROVA_DATA_DIR, entry.file);
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
}

}  // namespace
}  // namespace zentrova
