// What every fuzz target shares: a scratch application folder and a check that stops the run
// when it fails.
#pragma once

#include <filesystem>
#include <string>

namespace zentrova::fuzzing {

// One folder for the whole run, below TMPDIR, removed when the run ends.
const std::filesystem::path& AppFolder();

// Replaces `name` in the folder with exactly these bytes.
void WriteFile(const std::string& name, const std::string& bytes);

// Reports `what` and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const std::string& what);

inline void Require(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

}  // namespace zentrova::fuzzing
