// A file's problem in English, made from its kind where a window shows it.
#include "windows/widgets/file_problem_text.h"

namespace zentrova {

// Each return is a sentence's end, with no capital and no full stop, because the caller puts the
// file's name before it. Only LargerThanLimit reads `limit`, so the other kinds can be passed
// without one.
std::string ProblemWords(const FileProblem& problem) {
    switch (problem.kind) {
        case FileProblemKind::NotFound:
            return "cannot be found";
        case FileProblemKind::Folder:
            return "is a folder, not a file";
        case FileProblemKind::NotOrdinary:
            return "is not an ordinary file";
        case FileProblemKind::CannotOpen:
            return "cannot be opened for reading";
        case FileProblemKind::CannotRead:
            return "cannot be read";
        case FileProblemKind::LargerThanLimit:
            return "is larger than " + std::to_string(problem.limit) + " bytes";
        case FileProblemKind::TooLargeForMemory:
            return "is too large for the memory available";
    }
    // Reached only by a value that no case names; without it the function would end with no string
    // to return.
    return "cannot be read";
}

// Problems that any file can have are handed to the overload above, so their wording stands in one
// place; those about a word file's lines are worded here.
std::string ProblemWords(const WordFileError& error) {
    switch (error.problem) {
        case WordFileProblem::NotFound:
            // The braces build a FileProblem from its kind alone, which picks the other overload
            // rather than calling this one again.
            return ProblemWords({FileProblemKind::NotFound});
        case WordFileProblem::Folder:
            return ProblemWords({FileProblemKind::Folder});
        case WordFileProblem::NotOrdinary:
            return ProblemWords({FileProblemKind::NotOrdinary});
        case WordFileProblem::CannotOpen:
            return ProblemWords({FileProblemKind::CannotOpen});
        case WordFileProblem::CannotRead:
            return ProblemWords({FileProblemKind::CannotRead});
        case WordFileProblem::TooLargeForMemory:
            return ProblemWords({FileProblemKind::TooLargeForMemory});
        case WordFileProblem::NoSeedWords:
            return "holds no seed words";
        case WordFileProblem::TooManyLines:
            return "holds more than " + std::to_string(kMaxSeedCount) + " lines";
        case WordFileProblem::NoLineBelowOne:
            return "has no line " + std::to_string(error.line) + ": lines count from 1";
        case WordFileProblem::FewerLinesThanAtStart:
            return "has fewer lines than it had when the game started";
    }
    return ProblemWords({FileProblemKind::CannotRead});
}

// Adds the quoted path in front and the full stop behind, so ProblemWords must supply neither.
std::string WordFileMessage(const WordFileError& error) {
    return "The word file '" + error.file.string() + "' " + ProblemWords(error) + ".";
}

}  // namespace zentrova
