// The control group's memory limit, read from fixture hierarchies laid out as the kernel's.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/cgroup_memory.h"
#include "tests/support/temp_folder.h"

namespace zentrova {
namespace {

// Checks that the memory limit found for a process is the lowest one set on its own control group
// or on a group above it. Each row gives the text naming the process's groups and the limit files
// to lay out; the test writes both into a temporary folder and compares the answer with the row's
// limit. An empty optional means that no limit was found.
struct GroupCase {
    const char* name;
    std::string ownGroups;                                   // as /proc/self/cgroup
    std::vector<std::pair<std::string, std::string>> files;  // below the hierarchies' root
    std::optional<std::uint64_t> limit;
};

// GoogleTest finds this overload by the argument's type, so a failure shows the row's name.
void PrintTo(const GroupCase& row, std::ostream* out) { *out << row.name; }

class CgroupLimits : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CgroupLimits, AreTheLowestOfTheGroupAndThoseAboveIt) {
    testing::TempFolder folder;
    const auto ownGroups = folder.write("self-cgroup", GetParam().ownGroups);
    // The names in a row are relative to the root handed over below, so "a/memory.max" becomes
    // fs/a/memory.max.
    for (const auto& [name, text] : GetParam().files) folder.write("fs" / std::filesystem::path(name), text);
    EXPECT_EQ(CgroupMemoryLimit(ownGroups, folder.path() / "fs"), GetParam().limit);
}

// In UnifiedParentLower the group a/b has 900000, its parent a has 700000 and the root has "max",
// which sets no limit, so 700000 is the answer. "lots" is no number and counts as no limit too.
INSTANTIATE_TEST_SUITE_P(
    Cases, CgroupLimits,
    ::testing::Values(
        GroupCase{"UnifiedGroup", "0::/user.slice/game\n", {{"user.slice/game/memory.max", "62914560\n"}}, 62914560},
        GroupCase{"UnifiedWithoutALimit", "0::/user.slice/game\n", {{"user.slice/game/memory.max", "max\n"}}, {}},
        GroupCase{"UnifiedParentLower",
                  "0::/a/b\n",
                  {{"a/b/memory.max", "900000\n"}, {"a/memory.max", "700000\n"}, {"memory.max", "max\n"}},
                  700000},
        GroupCase{"UnifiedAtTheRootOfItsNamespace", "0::/\n", {{"memory.max", "123456\n"}}, 123456},
        GroupCase{"MemoryController",
                  "4:memory:/process/x\n3:cpu:/\n0::/\n",
                  {{"memory/process/x/memory.limit_in_bytes", "62914560\n"},
                   {"memory/memory.limit_in_bytes", "9223372036854771712\n"}},
                  62914560},
        GroupCase{
            "MemoryAmongOtherControllers", "2:cpu,memory:/x\n", {{"memory/x/memory.limit_in_bytes", "5000\n"}}, 5000},
        // A hybrid layout: the unified hierarchy and the memory controller's each limit the game.
        GroupCase{"BothHierarchiesTheLowerOfThem",
                  "0::/x\n4:memory:/y\n",
                  {{"x/memory.max", "900000\n"}, {"memory/y/memory.limit_in_bytes", "700000\n"}},
                  700000},
        GroupCase{"NoMemoryController", "3:cpu:/x\n", {{"memory/x/memory.limit_in_bytes", "5000\n"}}, {}},
        GroupCase{"UnreadableLimit", "0::/x\n", {{"x/memory.max", "lots\n"}}, {}},
        GroupCase{"NoGroupFile", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
