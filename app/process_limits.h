// What the process must settle before Qt starts: broken pipes, and an address space too small for its threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zentrova {

// A standard error whose reader has gone must not end the game at Qt's first warning.
void IgnoreBrokenPipes();

// Qt, the sound and the window system start threads, each with its own stack and
// memory pool; measured on a 15-core machine, the game maps 690 MB at its peak.
// Under a tighter limit a thread may fail to start, and the game hangs without a window.
inline constexpr std::uint64_t kLeastAddressSpace = std::uint64_t{1} << 30;

// Why the game cannot start under the process's address-space limit (ulimit -v), or nothing.
std::optional<std::string> TooLittleAddressSpace(std::uint64_t least = kLeastAddressSpace);

}  // namespace zentrova
