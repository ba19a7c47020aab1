// Running a check in a child process that can be changed without touching the test's own.
#pragma once

#include <chrono>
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

// Runs `program` with `arguments` in the folder `workingFolder`, its standard
// error left to the test's, and waits at most `limit` for it to end.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder, std::chrono::seconds limit);

}  // namespace zentrova::testing
