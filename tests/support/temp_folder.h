// A fresh folder for a test's files, removed with the object.
#pragma once

#include <filesystem>
#include <string>

namespace zentrova::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `bytes` to `name` below the folder, creating sub-folders.
    std::filesystem::path write(const std::filesystem::path& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace zentrova::testing
