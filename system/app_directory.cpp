// The executable's own path from /proc/self/exe, which the kernel keeps with links resolved.
#include "system/app_directory.h"

#include <unistd.h>

#include <string>

namespace zentrova {

std::optional<std::filesystem::path> ApplicationDirectory() {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
        if (length < 0) return std::nullopt;
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            break;
        }
        // It may have been cut short: try again with more room.
        target.resize(target.size() * 2);
    }
    const std::filesystem::path executable(std::move(target));
    if (!executable.is_absolute() || !executable.has_parent_path()) return std::nullopt;
    return executable.parent_path();
}

}  // namespace zentrova
