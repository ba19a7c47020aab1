// The memory limit of the control group the process runs in, which the kernel enforces by killing it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace zentrova {

// The lowest memory limit of the process's control group and the groups above it:
// memory.max of the unified hierarchy (v2), memory.limit_in_bytes of the memory
// controller's (v1). Nothing where no group sets one or none can be read.
std::optional<std::uint64_t> CgroupMemoryLimit(const std::filesystem::path& ownGroups = "/proc/self/cgroup",
                                               const std::filesystem::path& hierarchies = "/sys/fs/cgroup");

}  // namespace zentrova
