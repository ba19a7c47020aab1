// Fuzzes the dictionary lookup: the set must answer every candidate exactly as
// a literal, case-insensitive search of the text for CR LF + candidate + CR LF.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/word_files.h"
#include "fuzz/fuzz_folder.h"
#include "tests/support/plain_rules.h"

using zentrova::fuzzing::Require;

namespace {

// Texts the lookup is asked about beyond the input's own candidates: the text's
// pieces between separators hit the set far more often than random bytes do.
constexpr std::size_t kPiecesAsked = 64;

std::string SwapCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The pieces of the text between CR LF pairs, whole and cut at both ends.
std::vector<std::string> PiecesOf(const std::string& text) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0; pieces.size() < kPiecesAsked;) {
        const std::size_t end = text.find("\r\n", start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        pieces.push_back(piece);
        pieces.push_back(SwapCase(piece));
        if (!piece.empty()) {
            pieces.push_back(piece.substr(1));
            pieces.push_back(piece.substr(0, piece.size() - 1));
        }
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return pieces;
}

void RequireAgreement(const zentrova::Dictionary& dictionary, const std::string& text, const std::string& candidate) {
    Require(dictionary.IsDictionaryWord(candidate) == zentrova::testing::PlainLookup(text, candidate),
            "the set and the plain search disagree on a candidate of " + std::to_string(candidate.size()) + " bytes");
}

}  // namespace

// The input is the dictionary text, ended by a lone backslash and one more byte
// (a doubled backslash stands for one), then candidates ended the same way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString();
    const zentrova::Dictionary dictionary(text);
    while (input.remaining_bytes() > 0) RequireAgreement(dictionary, text, input.ConsumeRandomLengthString());
    for (const std::string& piece : PiecesOf(text)) RequireAgreement(dictionary, text, piece);
    return 0;
}
