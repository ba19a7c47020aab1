// The words the windows say a file's problem in.
#pragma once

#include <string>

#include "core/input_file.h"
#include "core/word_files.h"

namespace zentrova {

// The end of a sentence that begins with the file: "cannot be found", "cannot be read", ...
std::string ProblemWords(const FileProblem& problem);
std::string ProblemWords(const WordFileError& error);

// "The word file '<path>' <problem>."
std::string WordFileMessage(const WordFileError& error);

}  // namespace zentrova
