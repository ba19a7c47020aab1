// Word file errors as a test failure names them: the file and the kind of problem.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/word_files.h"

namespace zentrova {

std::string_view ProblemName(WordFileProblem problem);

// "<path>: NoLineBelowOne (line 0)", or "no error".
std::string Describe(const std::optional<WordFileError>& error);

// For GoogleTest, which would print the bytes.
void PrintTo(WordFileProblem problem, std::ostream* out);
void PrintTo(const WordFileError& error, std::ostream* out);

}  // namespace zentrova
