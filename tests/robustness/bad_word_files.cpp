// The bad word files: binary junk, 50 MB, very long lines, odd separators,
// Latin-1 bytes, a seed file beyond 16 bits, and files that cannot be used.
#include "tests/robustness/bad_word_files.h"

#include <filesystem>
#include <random>

#include "core/input_file.h"

namespace zentrova::testing {
namespace {

// Builds the inputs of the word file tests as two tables: files that load, with the round they
// must give, and folders whose load must fail, with the error to expect. Small generators make
// contents that can be computed again, so an expected seed line can come from the same call as the
// file. The first table holds functions in place of large texts, and a test calls them for the
// case it runs. The second holds functions that fill a folder so that one named file is the one to
// report.
constexpr std::size_t k50MB = 50u << 20;
constexpr std::size_t kLongLine = 100000;
constexpr std::int32_t kManySeeds = 100000;

// Every byte value, NUL included; CR left out where a test needs one line.
std::string Junk(std::size_t bytes, bool withCr) {
    // The fixed seed makes each call give the same bytes. The junk seed case relies on it: one
    // call writes the file and another builds the seed line expected from it.
    std::mt19937 random(20261218);
    std::string junk(bytes, '\0');
    for (char& c : junk) {
        c = static_cast<char>(random() & 0xFF);
        // LF does not end a seed line, so the junk stays one line.
        if (!withCr && c == '\r') c = '\n';
    }
    return junk;
}

// `letters` lower-case letters counting `n` in base 26, most significant first.
std::string Counted(std::int64_t n, int letters) {
    // Only the last `letters` digits fit and higher ones are dropped, so words stay different only
    // while `n` is below 26 to that power, 308,915,776 for six letters.
    std::string word(static_cast<std::size_t>(letters), 'a');
    // Fills from the last letter back: 32768 with six letters gives the remainders 8, 12, 22, 1,
    // 0, 0, so "aabwmi".
    for (auto at = word.rbegin(); at != word.rend(); ++at, n /= 26) *at = static_cast<char>('a' + n % 26);
    return word;
}

// Adds whole lines, so the text may pass `bytes` by less than one line, which the reserve covers.
// `line` must not be empty, or the loop would not end.
std::string Repeated(const std::string& line, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes) text += line;
    return text;
}

std::string ManySeeds() {
    std::string text;
    // Starts at 1 so that line n holds Counted(n, 6): ManySeedsAt knows the seed of a line without
    // reading the file.
    for (std::int32_t n = 1; n <= kManySeeds; ++n) text += Counted(n, 6) + "\r\n";
    return text;
}

std::function<std::string()> Bytes(std::string bytes) {
    return [bytes = std::move(bytes)] { return bytes; };
}

// The words of kGoodDictionary, each after a line of 100,000 characters.
std::string DictionaryWithLongLines() {
    std::string text = "\r\n";
    for (const char* word : {"at", "cat", "act", "actor"}) text += std::string(kLongLine, 'x') + "\r\n" + word + "\r\n";
    return text;
}

// A seed line at a line number beyond the range of 16 bits, signed or not.
OddWordFiles ManySeedsAt(std::int32_t pick) {
    // The picks sit at the edges: 32768 would turn negative in a signed 16-bit number, and 65536
    // would turn to 0 in an unsigned one. The dictionary holds the seed alone, so the round finds
    // one word, in the last column.
    const std::string seed = Counted(pick, 6);
    return {"SeedFileOf100000LinesAtLine" + std::to_string(pick),
            Bytes("\r\n" + seed + "\r\n"),
            ManySeeds,
            kManySeeds,
            pick,
            seed,
            {{{}, {}, {}, {}, {seed}}}};
}

}  // namespace

// Seven letters: longer than any candidate.
std::string CountedDictionary(std::size_t bytes, int letters) {
    std::string text = "\r\n";
    text.reserve(bytes + 16);
    for (std::int64_t n = 0; text.size() < bytes; ++n) text += Counted(n, letters) + "\r\n";
    return text;
}

std::string SevenLetterDictionary(std::size_t bytes) { return CountedDictionary(bytes, 7); }
std::string SixLetterDictionary(std::size_t bytes) { return CountedDictionary(bytes, 6); }

// Opens with an empty line, so that "at" too stands between two CR LF pairs. The 50 MB case cuts
// those two bytes off, since the lines before it already end in a pair.
const std::string kGoodDictionary = "\r\nat\r\ncat\r\nact\r\nactor\r\n";
const std::string kGoodSeeds = "cantor\r\n";
// Columns go by length, from two letters to six, and keep the dictionary's order: cat before act.
const ColumnWords kGoodWords{{{"at"}, {"cat", "act"}, {}, {"actor"}, {}}};

std::vector<OddWordFiles> OddWordFileCases() {
    const auto good = Bytes(kGoodDictionary);
    const auto goodSeeds = Bytes(kGoodSeeds);
    const ColumnWords none{};
    // 52,428,800 bytes hold 6,553,600 lines of "planet" at eight bytes each; the one added is the
    // final "cantor" line, which is also the pick.
    const std::int32_t manyLines = static_cast<std::int32_t>(k50MB / 8) + 1;
    // Separators count differently in the two files. Dictionary words are expected only between CR
    // LF pairs, while a seed line ends at CR: seeds with LF alone make one line of the whole text,
    // and seeds with CR alone make three, "cantor" being the second. Strings with a NUL inside
    // pass their length, as a plain literal would stop at the NUL.
    return {
        {"EmptyDictionary", Bytes(""), goodSeeds, 1, 1, "cantor", none},
        {"DictionaryOfBinaryJunk", [] { return Junk(1 << 16, true) + kGoodDictionary + Junk(1 << 16, true); },
         goodSeeds, 1, 1, "cantor", kGoodWords},
        // Junk in the letters too: "c\0t" is a dictionary word there.
        {"SeedFileOfBinaryJunk",
         Bytes(kGoodDictionary + std::string("c\0t\r\n", 5)),
         [] { return std::string("ca\0t\xffr", 6) + Junk(1 << 16, false) + "\r\n"; },
         1,
         1,
         std::string("ca\0t\xffr", 6) + Junk(1 << 16, false),
         {{{"at"}, {"cat", std::string("c\0t", 3), "act"}, {}, {}, {}}}},
        {"DictionaryOf50MB", [] { return SevenLetterDictionary(k50MB) + kGoodDictionary.substr(2); }, goodSeeds, 1, 1,
         "cantor", kGoodWords},
        {"SeedFileOf50MB", good, [] { return Repeated("planet\r\n", k50MB) + kGoodSeeds; }, manyLines, manyLines,
         "cantor", kGoodWords},
        {"DictionaryLinesOf100000Characters", DictionaryWithLongLines, goodSeeds, 1, 1, "cantor", kGoodWords},
        {"SeedLinesOf100000Characters", good,
         [] { return std::string(kLongLine, 'x') + "\r\ncantor" + std::string(kLongLine, 'y') + "\r\n"; }, 2, 2,
         "cantor" + std::string(kLongLine, 'y'), kGoodWords},
        {"DictionaryWithLfOnly", Bytes("\nat\ncat\nact\nactor\n"), goodSeeds, 1, 1, "cantor", none},
        {"SeedFileWithLfOnly", good, Bytes("cantor\nplanet\nsilver\n"), 1, 1, "cantor\nplanet\nsilver\n", kGoodWords},
        {"DictionaryWithCrOnly", Bytes("\rat\rcat\ract\ractor\r"), goodSeeds, 1, 1, "cantor", none},
        {"SeedFileWithCrOnly", good, Bytes("planet\rcantor\rsilver\r"), 3, 2, "cantor", kGoodWords},
        // Only A-Z fold: \xc9 is not the capital of \xe9 here.
        {"BytesAbove127",
         Bytes("\r\ncaf\xe9\r\nCAF\xc9\r\n\xe9s\r\n"),
         Bytes("caf\xe9s\xff\r\n"),
         1,
         1,
         "caf\xe9s\xff",
         {{{"\xe9s"}, {}, {"caf\xe9"}, {}, {}}}},
        ManySeedsAt(1),
        ManySeedsAt(32767),
        ManySeedsAt(32768),
        ManySeedsAt(65536),
        ManySeedsAt(kManySeeds),
    };
}

// Replaces the whole mode, the owner's bits included. Root is not held back by it, hence the
// `unreadable` flag on such cases.
void MakeUnreadable(const std::filesystem::path& file) {
    std::filesystem::permissions(file, std::filesystem::perms::none);
}

void MakeReadFail(const std::filesystem::path& file) {
    // The name must be free first: create_symlink fails on a path that exists.
    std::filesystem::remove(file);
    // The reading process's own memory: an ordinary file whose read at offset 0 fails with EIO.
    std::filesystem::create_symlink("/proc/self/mem", file);
}

std::vector<UnusableWordFiles> UnusableWordFileCases() {
    // Writes all three files in a usable state, so a case that then spoils one can expect the
    // error to name that one.
    const auto both = [](const TempFolder& folder) {
        folder.write("words", kGoodDictionary);
        folder.write("words2", kGoodSeeds);
        folder.write("accepted", "\r\n");
    };
    // Where a case for "words" or "words2" does without `both`, "accepted" is missing too, yet the
    // expected error names the first two: the load has to report them before the accepted words.
    // The lambdas hold `both` by copy because they outlive this call.
    return {
        {"MissingDictionary", [](const TempFolder& f) { f.write("words2", kGoodSeeds); }, "words",
         WordFileProblem::NotFound},
        {"MissingSeedFile", [](const TempFolder& f) { f.write("words", kGoodDictionary); }, "words2",
         WordFileProblem::NotFound},
        {"UnreadableDictionary",
         [both](const TempFolder& f) {
             both(f);
             MakeUnreadable(f.path() / "words");
         },
         "words", WordFileProblem::CannotOpen, true},
        {"UnreadableSeedFile",
         [both](const TempFolder& f) {
             both(f);
             MakeUnreadable(f.path() / "words2");
         },
         "words2", WordFileProblem::CannotOpen, true},
        {"DictionaryIsAFolder",
         [](const TempFolder& f) {
             std::filesystem::create_directory(f.path() / "words");
             f.write("words2", kGoodSeeds);
         },
         "words", WordFileProblem::Folder},
        {"SeedFileIsAFolder",
         [](const TempFolder& f) {
             f.write("words", kGoodDictionary);
             std::filesystem::create_directory(f.path() / "words2");
         },
         "words2", WordFileProblem::Folder},
        {"EmptySeedFile",
         [](const TempFolder& f) {
             f.write("words", kGoodDictionary);
             f.write("words2", "");
         },
         "words2", WordFileProblem::NoSeedWords},
        {"DictionaryWhoseReadFails",
         [both](const TempFolder& f) {
             both(f);
             MakeReadFail(f.path() / "words");
         },
         "words", WordFileProblem::CannotRead},
        {"SeedFileWhoseReadFails",
         [both](const TempFolder& f) {
             both(f);
             MakeReadFail(f.path() / "words2");
         },
         "words2", WordFileProblem::CannotRead},
        // A sparse file: as large as the memory and swap of the machine, and nothing on disk.
        {"DictionaryLargerThanTheMemory",
         [both](const TempFolder& f) {
             both(f);
             std::filesystem::resize_file(f.path() / "words", MemoryAtHand());
         },
         "words", WordFileProblem::TooLargeForMemory},
        // The accepted words are a word file like the others: the game does not start without them.
        {"MissingAcceptedWords",
         [](const TempFolder& f) {
             f.write("words", kGoodDictionary);
             f.write("words2", kGoodSeeds);
         },
         "accepted", WordFileProblem::NotFound},
        {"UnreadableAcceptedWords",
         [both](const TempFolder& f) {
             both(f);
             MakeUnreadable(f.path() / "accepted");
         },
         "accepted", WordFileProblem::CannotOpen, true},
        {"AcceptedWordsAreAFolder",
         [](const TempFolder& f) {
             // Not `both` here: it would write "accepted" as a file, and the folder of that name
             // could not be made.
             f.write("words", kGoodDictionary);
             f.write("words2", kGoodSeeds);
             std::filesystem::create_directory(f.path() / "accepted");
         },
         "accepted", WordFileProblem::Folder},
        {"AcceptedWordsWhoseReadFails",
         [both](const TempFolder& f) {
             both(f);
             MakeReadFail(f.path() / "accepted");
         },
         "accepted", WordFileProblem::CannotRead},
        {"AcceptedWordsLargerThanTheMemory",
         [both](const TempFolder& f) {
             both(f);
             std::filesystem::resize_file(f.path() / "accepted", MemoryAtHand());
         },
         "accepted", WordFileProblem::TooLargeForMemory},
    };
}

}  // namespace zentrova::testing
