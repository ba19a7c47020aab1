// The words a window says a file's problem in, for every kind of problem.
#include <gtest/gtest.h>

#include <filesystem>

#include "windows/widgets/file_problem_text.h"

namespace zentrova {
namespace {

// Two tables pin the exact wording of file problems, one row per kind. ProblemWords gives only the
// predicate, with no subject and no full stop, while WordFileMessage gives a whole sentence around
// the quoted path. Six kinds occur in both tables with the same predicate, so rewording one of
// those means changing both.
TEST(FileProblemText, SaysEachKindInItsOwnWords) {
    // Only the LargerThanLimit row gives a number, and it must reappear in the words: 262144 gives
    // "is larger than 262144 bytes".
    const struct {
        FileProblem problem;
        const char* words;
    } rows[] = {
        {{FileProblemKind::NotFound}, "cannot be found"},
        {{FileProblemKind::Folder}, "is a folder, not a file"},
        {{FileProblemKind::NotOrdinary}, "is not an ordinary file"},
        {{FileProblemKind::CannotOpen}, "cannot be opened for reading"},
        {{FileProblemKind::CannotRead}, "cannot be read"},
        {{FileProblemKind::LargerThanLimit, 262144}, "is larger than 262144 bytes"},
        {{FileProblemKind::TooLargeForMemory}, "is too large for the memory available"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row.
    for (const auto& row : rows) EXPECT_EQ(ProblemWords(row.problem), row.words);
}

TEST(WordFileMessage, NamesTheFileAndSaysTheProblem) {
    const std::filesystem::path file = "/usr/lib/zentrova/words2";
    // The -7 comes back in its message, but the TooManyLines row passes no number, so its
    // 2147483647 has to come from WordFileMessage itself. In the last path, \xe9 ends before "r"
    // and "n" because neither is a hex digit; a letter from a to f there would be read into the
    // escape.
    const struct {
        WordFileError error;
        const char* message;
    } rows[] = {
        {{file, WordFileProblem::NotFound}, "The word file '/usr/lib/zentrova/words2' cannot be found."},
        {{file, WordFileProblem::Folder}, "The word file '/usr/lib/zentrova/words2' is a folder, not a file."},
        {{file, WordFileProblem::NotOrdinary}, "The word file '/usr/lib/zentrova/words2' is not an ordinary file."},
        {{file, WordFileProblem::CannotOpen}, "The word file '/usr/lib/zentrova/words2' cannot be opened for reading."},
        {{file, WordFileProblem::CannotRead}, "The word file '/usr/lib/zentrova/words2' cannot be read."},
        {{file, WordFileProblem::TooLargeForMemory},
         "The word file '/usr/lib/zentrova/words2' is too large for the memory available."},
        {{file, WordFileProblem::NoSeedWords}, "The word file '/usr/lib/zentrova/words2' holds no seed words."},
        {{file, WordFileProblem::TooManyLines},
         "The word file '/usr/lib/zentrova/words2' holds more than 2147483647 lines."},
        {{file, WordFileProblem::NoLineBelowOne, -7},
         "The word file '/usr/lib/zentrova/words2' has no line -7: lines count from 1."},
        {{file, WordFileProblem::FewerLinesThanAtStart},
         "The word file '/usr/lib/zentrova/words2' has fewer lines than it had when the game started."},
        // The path's bytes as they are, whatever their encoding.
        {{"/home/b\xe9r\xe9nice/words", WordFileProblem::NotFound},
         "The word file '/home/b\xe9r\xe9nice/words' cannot be found."},
    };
    for (const auto& row : rows) EXPECT_EQ(WordFileMessage(row.error), row.message);
}

}  // namespace
}  // namespace zentrova
