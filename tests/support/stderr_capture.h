// What a piece of a test writes to the process's standard error.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace zentrova::testing {

// What the process writes to its standard error while `action` runs, C libraries included;
// `file` holds it meanwhile.
std::string StderrDuring(const std::filesystem::path& file, const std::function<void()>& action);

}  // namespace zentrova::testing
