// Fuzzes loading the word files: the dictionary is kept byte for byte, the seed
// count is the number of lines the plain line rule finds, and the accepted words,
// given the dictionary's bytes, answer as the dictionary does.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "core/word_files.h"
#include "fuzz/fuzz_folder.h"
#include "tests/support/plain_rules.h"

using zentrova::fuzzing::AppFolder;
using zentrova::fuzzing::Require;
using zentrova::fuzzing::WriteFile;

// The input is the dictionary, ended by a lone backslash and one more byte
// (a doubled backslash stands for one), then the seed-word file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string words = input.ConsumeRandomLengthString();
    const std::string seeds = input.ConsumeRemainingBytesAsString();
    WriteFile("words", words);
    WriteFile("words2", seeds);
    WriteFile("accepted", words);

    const auto lines = static_cast<std::int32_t>(zentrova::testing::PlainLines(seeds).size());
    Require(zentrova::CountLines(seeds) == lines, "CountLines differs from the line rule");

    const auto loaded = zentrova::LoadWordFiles(AppFolder());
    if (lines == 0) {
        const auto* error = std::get_if<zentrova::WordFileError>(&loaded);
        Require(error != nullptr, "a seed-word file without lines was accepted");
        Require(error->file == zentrova::SeedFilePath(AppFolder()), "the error names the wrong file");
        Require(error->problem == zentrova::WordFileProblem::NoSeedWords, "the error is not that of an empty file");
        return 0;
    }
    const auto* files = std::get_if<zentrova::WordFiles>(&loaded);
    Require(files != nullptr, "readable word files were refused");
    Require(files->dictionary.WordsText() == words, "the dictionary text is not the file as read");
    Require(files->SeedCount == lines, "the seed count differs from the line rule");
    const std::string firstSeed = zentrova::testing::PlainLines(seeds).front();
    Require(files->accepted.IsAcceptedWord(firstSeed) == files->dictionary.IsDictionaryWord(firstSeed),
            "the accepted words answer otherwise than the same text as the dictionary");
    return 0;
}
