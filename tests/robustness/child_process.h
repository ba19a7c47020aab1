// Running a check in a child process that can be changed without touching the test's own.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zentrova::testing {

// Forks, runs `prepare` and then `check` in the child, and gives what `check`
// returned, or why the child did not end normally (an abort, a signal).
// Gives nothing when `prepare` fails.
std::optional<std::string> RunInChild(const std::function<bool()>& prepare, const std::function<std::string()>& check);

}  // namespace zentrova::testing
