// Keeping Qt to the D-Bus session bus there is, before Qt starts.
#pragma once

#include <optional>
#include <string>

namespace zentrova {

// The session bus address to give libdbus, given DBUS_SESSION_BUS_ADDRESS
// and XDG_RUNTIME_DIR (null when unset) and whether a bus socket is there.
// Nothing when a bus is named or found; otherwise an address where there is
// none, so that a connection fails at once instead of starting a bus.
std::optional<std::string> SessionBusAddressFor(const char* busAddress, const char* runtimeDir, bool socketThere);

// Sets DBUS_SESSION_BUS_ADDRESS where SessionBusAddressFor says so.
void KeepToTheSessionBusThereIs();

}  // namespace zentrova
