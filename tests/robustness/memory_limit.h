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

// AddressSanitizer reserves more address space than any such limit allows.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kMemoryLimitsApply = false;
#else
inline constexpr bool kMemoryLimitsApply = true;
#endif

}  // namespace zentrova::testing
