// Reading an outside file whose size, when opened, is not its length: the limit still holds.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/input_file.h"

namespace zentrova {
namespace {

// The kernel's files under /proc say they are empty and hold text, as a file written to while
// the game reads it is longer than its size: what is read beyond the size counts too.
TEST(ReadFileBytes, HoldsAFileLongerThanItsSizeToTheLimit) {
    const auto whole = ReadFileBytes("/proc/self/status");
    ASSERT_TRUE(std::holds_alternative<std::string>(whole));
    const std::string& text = std::get<std::string>(whole);
    ASSERT_GT(text.size(), 64u);
    EXPECT_EQ(text.rfind("Name:", 0), 0u);

    const auto limited = ReadFileBytes("/proc/self/status", 64);
    ASSERT_TRUE(std::holds_alternative<FileProblem>(limited));
    EXPECT_EQ(std::get<FileProblem>(limited), (FileProblem{FileProblemKind::LargerThanLimit, 64}));
}

}  // namespace
}  // namespace zentrova
