// Fuzzes reading seed lines: line n read again from the start of the file is
// the first six bytes of line n of the plain line rule, and the line after the
// last is an error.
#include <algorithm>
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
using zentrova::testing::PlainLines;

namespace {

// Every read opens the file again, so only the first lines are read, then
// lines spread over the rest of the file up to the last.
constexpr std::int32_t kFirstLines = 16;
constexpr std::int32_t kSpreadLines = 8;

void RequireLine(std::int32_t n, const std::string& expected) {
    const auto read = zentrova::ReadSeedLine(AppFolder(), n);
    const auto* line = std::get_if<std::string>(&read);
    Require(line != nullptr, "line " + std::to_string(n) + " of the file could not be read");
    Require(*line == expected, "line " + std::to_string(n) + " differs from the line rule");
}

}  // namespace

// The input is the seed-word file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string seeds(reinterpret_cast<const char*>(data), size);
    WriteFile("words2", seeds);

    const auto lines = PlainLines(seeds);
    const auto count = static_cast<std::int32_t>(lines.size());
    const auto line = [&](std::int32_t n) {
        return lines[static_cast<std::size_t>(n - 1)].substr(0, zentrova::kSeedLineBytes);
    };
    for (std::int32_t n = 1; n <= std::min(count, kFirstLines); ++n) RequireLine(n, line(n));
    for (std::int32_t k = 1; k <= kSpreadLines && count > kFirstLines; ++k) {
        const std::int32_t n = std::max(1, count * k / kSpreadLines);
        RequireLine(n, line(n));
    }

    const auto beyond = zentrova::ReadSeedLine(AppFolder(), count + 1);
    const auto* error = std::get_if<zentrova::WordFileError>(&beyond);
    Require(error != nullptr, "a line beyond the end was read");
    Require(error->file == zentrova::SeedFilePath(AppFolder()), "the error names the wrong file");
    return 0;
}
