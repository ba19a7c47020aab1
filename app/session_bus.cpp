// With no session bus, libdbus starts one through dbus-launch (X11 autolaunch) when Qt's
// accessibility bridge and desktop theme connect at start-up: a wait, messages on the console,
// and a bus daemon left behind. The game needs no bus, so where there is none it asks for none.
#include "app/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace zentrova {

std::optional<std::string> SessionBusAddressFor(const char* busAddress, const char* runtimeDir, bool socketThere) {
    if (busAddress != nullptr && *busAddress != '\0') return std::nullopt;
    if (socketThere) return std::nullopt;
    // The bus's usual place, where there is nothing: libdbus finds no bus and starts none.
    const std::string folder = runtimeDir != nullptr && *runtimeDir != '\0' ? runtimeDir : "/nonexistent";
    return "unix:path=" + folder + "/bus";
}

void KeepToTheSessionBusThereIs() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    bool socketThere = false;
    if (runtimeDir != nullptr && *runtimeDir != '\0') {
        struct stat bus {};
        socketThere = stat((std::filesystem::path(runtimeDir) / "bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
    }
    if (const auto address = SessionBusAddressFor(std::getenv("DBUS_SESSION_BUS_ADDRESS"), runtimeDir, socketThere)) {
        setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    }
}

}  // namespace zentrova
