// The process's own settings and limits, read with the system's calls before any thread starts.
#include "app/process_limits.h"

#include <sys/resource.h>
#include <csignal>

#include "product.h"

namespace zentrova {

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

std::optional<std::string> TooLittleAddressSpace(std::uint64_t least) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= least) {
        return std::nullopt;
    }
    constexpr std::uint64_t kMB = std::uint64_t{1024} * 1024;
    return kProductName.toStdString() + " cannot start: it needs " + std::to_string(least / kMB) +
           " MB of address space, and it is limited to " + std::to_string(limit.rlim_cur / kMB) + " MB (ulimit -v).";
}

}  // namespace zentrova
