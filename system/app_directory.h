// The application directory: the folder of the running executable, as the system names it.
#pragma once

#include <filesystem>
#include <optional>

namespace zentrova {

// The real folder of the executable, links resolved, byte for byte as the
// file system has it, so any folder name works, valid UTF-8 or not. Nothing
// when the system does not say: the game never guesses the current directory.
std::optional<std::filesystem::path> ApplicationDirectory();

}  // namespace zentrova
