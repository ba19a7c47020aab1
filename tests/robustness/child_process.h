// Running a check in a child process that can be changed without touching the test's own.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentrova::testing {

// Forks, runs `prepare` and then `check` in the child, and gives what `check`
// returned, or why the child did not end normally (an abort, a signal).
// Gives nothing when `prepare` fails.
std::optional<std::string> RunInChild(const std::function<bool()>& prepare, const std::function<std::string()>& check);

struct ProgramRun {
    bool finished = false;  // within the time given; the program is killed otherwise
    int status = 0;         // as waitpid gives it
    std::string output;     // standard output
};

struct ProgramOptions {
    std::filesystem::path workingFolder = ".";
    std::chrono::seconds limit{60};  // the program is killed after it
    int standardError = -1;          // a descriptor for its standard error, or the test's own
    std::uint64_t addressSpace = 0;  // the most it may map (ulimit -v), or no limit
};

// Runs `program` with `arguments` and waits at most `options.limit` for it to end.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const ProgramOptions& options);

}  // namespace zentrova::testing
