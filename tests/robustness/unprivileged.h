// Running a check where a file without read permission really cannot be read.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zentrova::testing {

// Runs `check` and gives what it returned. An ordinary user runs it directly;
// root, who can read every file, runs it in a child process as the user nobody.
// Gives nothing when root cannot become nobody.
std::optional<std::string> RunUnprivileged(const std::function<std::string()>& check);

}  // namespace zentrova::testing
