// Reading a control group's memory limit from the cgroup file systems.
#include "core/cgroup_memory.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace zentrova {
namespace {

// A limit file holds a number of bytes, or "max" where there is none.
std::optional<std::uint64_t> ReadLimit(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!(in >> text)) return std::nullopt;
    std::uint64_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return bytes;
}

// The group at `groupPath` below the hierarchy's root, and every group above it up to the root.
std::optional<std::uint64_t> LowestLimit(const std::filesystem::path& root, std::string_view groupPath,
                                         const char* limitFile) {
    std::optional<std::uint64_t> lowest;
    std::filesystem::path group = root / std::filesystem::path(groupPath).relative_path();
    for (;;) {
        if (const auto limit = ReadLimit(group / limitFile)) lowest = std::min(lowest.value_or(*limit), *limit);
        if (group == root || !group.has_relative_path() || group.parent_path() == group) break;
        group = group.parent_path();
    }
    return lowest;
}

bool NamesMemory(std::string_view controllers) {
    std::istringstream list{std::string(controllers)};
    for (std::string controller; std::getline(list, controller, ',');) {
        if (controller == "memory") return true;
    }
    return false;
}

}  // namespace

std::optional<std::uint64_t> CgroupMemoryLimit(const std::filesystem::path& ownGroups,
                                               const std::filesystem::path& hierarchies) {
    std::ifstream in(ownGroups);
    std::optional<std::uint64_t> lowest;
    // Lines of "hierarchy-id:controllers:path"; the unified hierarchy's is "0::path".
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find(':');
        const auto second = line.find(':', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string_view text(line);
        const std::string_view controllers = text.substr(first + 1, second - first - 1);
        const std::string_view path = text.substr(second + 1);
        std::optional<std::uint64_t> limit;
        if (text.substr(0, first) == "0" && controllers.empty()) {
            limit = LowestLimit(hierarchies, path, "memory.max");
        } else if (NamesMemory(controllers)) {
            limit = LowestLimit(hierarchies / "memory", path, "memory.limit_in_bytes");
        }
        if (limit) lowest = std::min(lowest.value_or(*limit), *limit);
    }
    return lowest;
}

}  // namespace zentrova
