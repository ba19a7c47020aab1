// The fuzz targets' scratch folder and failure report.
#include "fuzz/fuzz_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace zentrova::fuzzing {
namespace {

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(AppFolder(), ignored);
}

}  // namespace

const std::filesystem::path& AppFolder() {
    // Never destroyed, so that it is still there when the exit handler removes it.
    static const std::filesystem::path* const folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentrova-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create a folder for the word files");
        auto* made = new std::filesystem::path(pattern);
        std::atexit(RemoveFolder);
        return made;
    }();
    return *folder;
}

void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(AppFolder() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write " + (AppFolder() / name).string());
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "zentrova fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace zentrova::fuzzing
