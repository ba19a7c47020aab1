// Run from a copy in a test's folder: writes the application directory and the first seed line found
// there, each followed by a NUL, since a folder name may hold any other byte.
#include <iostream>
#include <variant>

#include "core/word_files.h"
#include "system/app_directory.h"

int main() {
    const auto appDir = zentrova::ApplicationDirectory();
    if (!appDir) {
        std::cout << "no application directory" << '\0';
        return 1;
    }
    std::cout << appDir->native() << '\0';
    const auto seedLine = zentrova::ReadSeedLine(*appDir, 1);
    if (const auto* error = std::get_if<zentrova::WordFileError>(&seedLine)) {
        std::cout << "no seed line 1 in " << error->file.native() << '\0';
    } else {
        std::cout << std::get<std::string>(seedLine) << '\0';
    }
    return 0;
}
