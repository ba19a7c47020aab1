// The application directory from a folder of any name, with decoy word files in the current directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace zentrova::testing {
namespace {

// One case. `name` becomes the suffix of the test name, so it keeps to letters and digits; the
// awkward bytes go in `folder`, a path below the temporary root that may have several parts.
struct AppFolder {
    std::string name;
    std::string folder;  // bytes, as the file system keeps them
    bool throughLink;    // started through a link in another folder, as the installed game is
};

// Prints the plain name in failure messages, since the bytes of `folder` may not be valid text.
void PrintTo(const AppFolder& app, std::ostream* out) { *out << app.name; }

// Quotes a path for the shell. Inside single quotes the shell takes each byte literally except the
// quote itself, which has to close the string, add an escaped quote and reopen it: a'b becomes
// 'a'\''b'.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    for (const char c : path.native()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What the probe writes, split at its NULs.
std::vector<std::string> RunFrom(const std::filesystem::path& currentDir, const std::filesystem::path& program) {
    // The && keeps the program from running in the wrong directory when cd fails.
    const std::string command = "cd " + Quoted(currentDir) + " && " + Quoted(program);
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return {};
    std::string bytes;
    // `c` is an int so that the byte 0xFF, which one folder name holds, is not taken for EOF.
    for (int c; (c = std::fgetc(out)) != EOF;) bytes += static_cast<char>(c);
    pclose(out);
    std::vector<std::string> fields;
    // Each field ends at its NUL, so bytes after the last NUL are dropped and an empty output
    // gives no fields.
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
        fields.push_back(bytes.substr(start, end - start));
    }
    return fields;
}

class AppDirectory : public ::testing::TestWithParam<AppFolder> {};

TEST_P(AppDirectory, IsTheExecutablesFolderByteForByteNeverTheCurrentOne) {
    TempFolder root;
    const std::filesystem::path appDir = root.path() / GetParam().folder;
    root.write(appDir / "words", "\r\ncantor\r\n");
    root.write(appDir / "words2", "cantor\r\n");
    std::filesystem::copy_file(ZENTROVA_APP_DIRECTORY_PROBE, appDir / "zentrova");
    const std::filesystem::path decoys = root.path() / "decoys";
    // The decoys have the same file names but another word, so the second field shows which folder
    // was read.
    root.write(decoys / "words", "\r\ndecoys\r\n");
    root.write(decoys / "words2", "decoys\r\n");
    std::filesystem::path program = appDir / "zentrova";
    // The link lies in bin, outside the application folder, while the expected directory stays the
    // folder of the link's target.
    if (GetParam().throughLink) {
        program = root.path() / "bin" / "zentrova";
        std::filesystem::create_directories(program.parent_path());
        std::filesystem::create_symlink(appDir / "zentrova", program);
    }

    const auto fields = RunFrom(decoys, program);
    // Stops before the indexing below: a probe that finds no directory writes a single field.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0], appDir.native());
    EXPECT_EQ(fields[1], "cantor");
}

INSTANTIATE_TEST_SUITE_P(Cases, AppDirectory,
                         ::testing::Values(AppFolder{"NotUtf8", "Zentrova-\xff\xfe\x80", false},
                                           AppFolder{"NotUtf8ThroughALink", "lib/\xe9t\xe9", true},
                                           AppFolder{"Utf8", "Zentrov\xc3\xa1", false},
                                           AppFolder{"BlanksQuoteAndNewline", "Zen trova's\nfolder", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zentrova::testing
