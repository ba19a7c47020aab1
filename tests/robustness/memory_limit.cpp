// The memory limit of a child process: its address space now, plus the headroom.
#include "memory_limit.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

#include "child_process.h"

namespace zentrova::testing {
namespace {

// VmSize of /proc/self/status, in bytes.
std::optional<std::uint64_t> AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        if (field == "VmSize:") {
            std::uint64_t kib = 0;
            if (status >> kib) return kib * 1024;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RunWithMemoryLimit(std::uint64_t headroom, const std::function<std::string()>& check) {
    const auto limit = [headroom] {
        const auto inUse = AddressSpaceInUse();
        if (!inUse) return false;
        const rlimit lowered{*inUse + headroom, *inUse + headroom};
        return setrlimit(RLIMIT_AS, &lowered) == 0;
    };
    return RunInChild(limit, check);
}

}  // namespace zentrova::testing
