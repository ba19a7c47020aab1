// The memory limit of a child process: its address space now, plus the headroom.
#include "tests/robustness/memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/robustness/child_process.h"

namespace zentrova::testing {
namespace {

// VmSize of /proc/self/status, in bytes.
std::optional<std::uint64_t> AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    // Read word by word, so the number is the word right after the label. The kernel gives it in
    // kB, hence the factor 1024: "VmSize: 2048 kB" gives 2097152. Gives nothing when the label or
    // its number cannot be read.
    for (std::string field; status >> field;) {
        if (field == "VmSize:") {
            std::uint64_t kib = 0;
            if (status >> kib) return kib * 1024;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The test's own group of the hierarchy that limits memory, and the file of its limit.
struct MemoryGroup {
    std::filesystem::path folder;
    const char* limitFile;
};

// Lines look like "4:memory:/a" in v1 and "0::/a" in v2. The first that qualifies wins: the former
// gives /sys/fs/cgroup/memory/a, the latter /sys/fs/cgroup/a.
std::optional<MemoryGroup> OwnMemoryGroup() {
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        // Made relative because joining an absolute path with / would drop the /sys/fs/cgroup
        // prefix.
        const std::filesystem::path path = std::filesystem::path(line.substr(second + 1)).relative_path();
        if (controllers == "memory" || controllers.find("memory,") == 0 || controllers.ends_with(",memory")) {
            return MemoryGroup{"/sys/fs/cgroup/memory" / path, "memory.limit_in_bytes"};
        }
        if (line.starts_with("0::")) {
            // In v2 a new child group has a memory.max only if its parent lists memory in
            // cgroup.subtree_control.
            std::ifstream available("/sys/fs/cgroup" / path / "cgroup.subtree_control");
            std::string controller;
            while (available >> controller) {
                if (controller == "memory") return MemoryGroup{"/sys/fs/cgroup" / path, "memory.max"};
            }
        }
    }
    return std::nullopt;
}

bool WriteTo(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    // Closed before the state is read: the text is buffered, so a refusal by the kernel may show
    // only at the flush.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::optional<std::string> RunInMemoryGroup(std::uint64_t limit, const std::function<std::string()>& check) {
    const auto own = OwnMemoryGroup();
    if (!own) return std::nullopt;
    // The process id keeps test processes that run at the same time apart. A folder already there
    // makes create_directory return false, which gives nothing.
    const auto group = own->folder / ("zentrova-test-" + std::to_string(getpid()));
    std::error_code error;
    if (!std::filesystem::create_directory(group, error)) return std::nullopt;
    std::optional<std::string> result;
    if (WriteTo(group / own->limitFile, std::to_string(limit))) {
        // Writing 0 to cgroup.procs moves the process that writes it, so the write belongs in the
        // child; done here, it would put the test itself under the limit.
        result = RunInChild([&] { return WriteTo(group / "cgroup.procs", "0"); }, check);
    }
    // Empty once the child has ended.
    std::filesystem::remove(group, error);
    return result;
}

std::optional<std::string> RunWithMemoryLimit(std::uint64_t headroom, const std::function<std::string()>& check) {
    const auto limit = [headroom] {
        const auto inUse = AddressSpaceInUse();
        if (!inUse) return false;
        // Soft and hard limit are both lowered, so without privilege the child cannot raise them
        // again. With 200 MiB mapped and a headroom of 64 MiB, both become 264 MiB.
        const rlimit lowered{*inUse + headroom, *inUse + headroom};
        return setrlimit(RLIMIT_AS, &lowered) == 0;
    };
    return RunInChild(limit, check);
}

}  // namespace zentrova::testing
