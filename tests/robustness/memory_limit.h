// Running a check in a child process whose memory is limited, as by `ulimit -v`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zentrova::testing {

// Runs `check` in a child process that may map at most `headroom` bytes
// beyond what it holds when it starts; gives what `check` returned, or how
// the child ended when it did not end normally.
std::optional<std::string> RunWithMemoryLimit(std::uint64_t headroom, const std::function<std::string()>& check);

// Runs `check` in a child process moved into a new control group of its own
// below the test's, whose memory is limited to `limit` bytes (v1's
// memory.limit_in_bytes or v2's memory.max); gives nothing where no such group
// can be made, as without root or with the memory controller out of reach.
std::optional<std::string> RunInMemoryGroup(std::uint64_t limit, const std::function<std::string()>& check);

// AddressSanitizer reserves more address space than any such limit allows.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryLimitsApply = false;
#else
inline constexpr bool kMemoryLimitsApply = true;
#endif

}  // namespace zentrova::testing
