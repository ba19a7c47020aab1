// Which D-Bus session bus the game leaves Qt to use: the one there is, or none at all.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/session_bus.h"

namespace zentrova {
namespace {

struct BusRow {
    const char* name;
    const char* busAddress;              // DBUS_SESSION_BUS_ADDRESS; null: unset
    const char* runtimeDir;              // XDG_RUNTIME_DIR; null: unset
    bool socketThere;                    // XDG_RUNTIME_DIR/bus is a socket
    std::optional<std::string> address;  // set by the game; none: left as it is
};

void PrintTo(const BusRow& row, std::ostream* out) { *out << row.name; }

class SessionBus : public ::testing::TestWithParam<BusRow> {};

TEST_P(SessionBus, IsTheOneThereIsOrNone) {
    const BusRow& row = GetParam();
    EXPECT_EQ(SessionBusAddressFor(row.busAddress, row.runtimeDir, row.socketThere), row.address);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SessionBus,
    ::testing::Values(BusRow{"Named", "unix:path=/run/user/1000/bus", "/run/user/1000", false, std::nullopt},
                      BusRow{"NamedWithoutRuntimeDir", "unix:abstract=/tmp/dbus-x", nullptr, false, std::nullopt},
                      BusRow{"AtItsUsualPlace", nullptr, "/run/user/1000", true, std::nullopt},
                      BusRow{"NamedEmptyAtItsUsualPlace", "", "/run/user/1000", true, std::nullopt},
                      BusRow{"None", nullptr, "/run/user/1000", false, "unix:path=/run/user/1000/bus"},
                      BusRow{"NoneNamedEmpty", "", "/run/user/1000", false, "unix:path=/run/user/1000/bus"},
                      BusRow{"NoneAndNoRuntimeDir", nullptr, nullptr, false, "unix:path=/nonexistent/bus"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentrova
