// Names of the word file problems, for test failures.
#include "tests/support/word_file_errors.h"

namespace zentrova {

// Turns word file problems into text for test failures. Describe and both PrintTo overloads take
// the problem's name from ProblemName, so a new kind needs its text only there.
std::string_view ProblemName(WordFileProblem problem) {
    switch (problem) {
        case WordFileProblem::NotFound:
            return "NotFound";
        case WordFileProblem::Folder:
            return "Folder";
        case WordFileProblem::NotOrdinary:
            return "NotOrdinary";
        case WordFileProblem::CannotOpen:
            return "CannotOpen";
        case WordFileProblem::CannotRead:
            return "CannotRead";
        case WordFileProblem::TooLargeForMemory:
            return "TooLargeForMemory";
        case WordFileProblem::NoSeedWords:
            return "NoSeedWords";
        case WordFileProblem::TooManyLines:
            return "TooManyLines";
        case WordFileProblem::NoLineBelowOne:
            return "NoLineBelowOne";
        case WordFileProblem::FewerLinesThanAtStart:
            return "FewerLinesThanAtStart";
    }
    // Reached only by a value that matches no case; with no default label, compilers can warn
    // about an enumerator left out above.
    return "an unknown problem";
}

std::string Describe(const std::optional<WordFileError>& error) {
    if (!error) return "no error";
    std::string text = error->file.string() + ": " + std::string(ProblemName(error->problem));
    // The line number is printed for this problem alone; for the others error->line stays out of
    // the text.
    if (error->problem == WordFileProblem::NoLineBelowOne) text += " (line " + std::to_string(error->line) + ")";
    return text;
}

void PrintTo(WordFileProblem problem, std::ostream* out) { *out << ProblemName(problem); }

// The error converts to a filled optional, so "no error" cannot come out here.
void PrintTo(const WordFileError& error, std::ostream* out) { *out << Describe(error); }

}  // namespace zentrova
