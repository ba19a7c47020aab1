// Choosing a scale at which the main window fits the screen's free area.
#include "app/screen_fit.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zentrova {
namespace {

// Lowers Qt's scale through the environment when a window would overflow the screen.
// FitScaleToTheScreen screens out the cases it leaves alone, gets a DesktopRoom over a short-lived
// X connection of its own, adds the scale the user requested, and passes it to the purely
// arithmetic FittingScaleFactor. Any failure on the way leaves the environment as it was.
constexpr double kStep = 0.25;

bool Fits(QSize window, double scale, QSize workArea) {
    return window.width() * scale <= workArea.width() && window.height() * scale <= workArea.height();
}

// The xcb library allocates replies with malloc and leaves them to the caller, so they need free,
// not delete.
struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};

// The 1 asks only for an atom that already exists: a name no client has used gives XCB_ATOM_NONE
// instead of being created on the server.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, XcbFree> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A property of the root window, as its bytes; empty where it is not set.
QByteArray RootProperty(xcb_connection_t* connection, xcb_window_t root, const char* name, xcb_atom_t type) {
    const xcb_atom_t atom = Atom(connection, name);
    if (atom == XCB_ATOM_NONE) return {};
    // The length counts 32-bit units, so at most 256 KiB is read and a longer property is cut
    // there.
    const std::unique_ptr<xcb_get_property_reply_t, XcbFree> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, atom, type, 0, 1 << 16), nullptr));
    if (!reply || reply->type != type) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::vector<std::uint32_t> Cardinals(const QByteArray& bytes) {
    // Whole 32-bit values only: one to three bytes left over are dropped.
    std::vector<std::uint32_t> values(static_cast<std::size_t>(bytes.size()) / sizeof(std::uint32_t));
    std::memcpy(values.data(), bytes.constData(), values.size() * sizeof(std::uint32_t));
    return values;
}

// Xft.dpi from the X resources, the value the desktop sets for its scale; 0 where unset.
double XftDpi(const QByteArray& resources) {
    for (const QByteArray& line : resources.split('\n')) {
        if (!line.startsWith("Xft.dpi:")) continue;
        bool number = false;
        const double dpi = line.mid(8).trimmed().toDouble(&number);
        // The first matching line decides: a malformed or non-positive value counts as unset, and
        // later lines are not tried.
        return number && dpi > 0 ? dpi : 0;
    }
    return 0;
}

std::optional<DesktopRoom> AskTheXServer(const QByteArray& display) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.constData(), &screenNumber);
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closed(connection, xcb_disconnect);
    // xcb_connect returns a connection object even when it fails, so the error must be asked for,
    // and the object is disconnected either way.
    if (xcb_connection_has_error(connection)) return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // The display name may choose a screen, as in ":0.1"; the setup lists the screens in order, so
    // step to that one.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return std::nullopt;
    const xcb_screen_t& screen = *screens.data;

    DesktopRoom room;
    room.workArea = QSize(screen.width_in_pixels, screen.height_in_pixels);
    // Four numbers a desktop: x, y, width, height; the current desktop's, or the first.
    const auto areas = Cardinals(RootProperty(connection, screen.root, "_NET_WORKAREA", XCB_ATOM_CARDINAL));
    const auto current = Cardinals(RootProperty(connection, screen.root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL));
    std::size_t desktop = current.empty() ? 0 : current.front();
    // With eight numbers, desktop 1 ends at index 7 and is used; desktop 2 would need index 11, so
    // the first is taken.
    if (4 * desktop + 3 >= areas.size()) desktop = 0;
    if (areas.size() >= 4) {
        room.workArea = QSize(static_cast<int>(areas[4 * desktop + 2]), static_cast<int>(areas[4 * desktop + 3]));
    }
    const double dpi = XftDpi(RootProperty(connection, screen.root, "RESOURCE_MANAGER", XCB_ATOM_STRING));
    // 144 dpi gives 1.5. With high-DPI scaling switched off the scale stays 1.
    if (dpi > 0 && qgetenv("QT_ENABLE_HIGHDPI_SCALING") != "0") room.screenScale = dpi / 96;
    return room;
}

}  // namespace

std::optional<double> FittingScaleFactor(const DesktopRoom& room, QSize window) {
    const double desktop = room.requested * room.screenScale;
    if (Fits(window, desktop, room.workArea) || desktop <= 1) return std::nullopt;
    // Starts at the quarter step strictly below the desktop's scale: 1.6 gives 1.5, and 1.5 gives
    // 1.25. The small subtraction keeps rounding error from lifting an exact step to the next.
    double scale = std::ceil(desktop / kStep - 1e-9) * kStep - kStep;
    while (scale > 1 && !Fits(window, scale, room.workArea)) scale -= kStep;
    // Qt multiplies the factor by the screen scale again, hence the division. For 789 by 597 at
    // 1.5 on 1366 by 768, 1.25 fits (597 becomes 746.25), and the result is 1.25 / 1.5, about
    // 0.83.
    return std::max(scale, 1.0) / room.screenScale;
}

void FitScaleToTheScreen() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty() || (!platform.isEmpty() && !platform.startsWith("xcb"))) return;
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) return;
    auto room = AskTheXServer(display);
    if (!room) return;
    bool number = false;
    const double requested = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
    if (number && requested > 0) room->requested = requested;
    // Replaces the user's factor rather than multiplying it, since the result already takes it
    // into account.
    if (const auto factor = FittingScaleFactor(*room)) qputenv("QT_SCALE_FACTOR", QByteArray::number(*factor));
}

}  // namespace zentrova
