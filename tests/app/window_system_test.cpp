// Which window system the game asks Qt for, and what it asks of the X window manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "app/game_launcher.h"
#include "app/window_system.h"
#include "tests/support/different_pixels.h"
#include "tests/support/temp_folder.h"
#include "windows/main_window.h"
#include "windows/start_window.h"
#include "windows/x11/x11_connection.h"

namespace zentrova {
namespace {

struct PlatformRow {
    const char* name;
    const char* display;    // DISPLAY
    const char* requested;  // QT_QPA_PLATFORM
    const char* platform;   // given to Qt; null: Qt's own choice stands
};

void PrintTo(const PlatformRow& row, std::ostream* out) { *out << row.name; }

class WindowSystem : public ::testing::TestWithParam<PlatformRow> {};

TEST_P(WindowSystem, XWaylandWhereAnXDisplayExists) {
    const PlatformRow& row = GetParam();
    const std::optional<QByteArray> platform = PlatformFor(row.display, row.requested);
    if (row.platform) {
        ASSERT_TRUE(platform.has_value());
        EXPECT_EQ(*platform, row.platform);
    } else {
        EXPECT_FALSE(platform.has_value()) << platform->toStdString();
    }
}

const PlatformRow kPlatformRows[] = {
    {"WaylandSessionWithXWayland", ":0", "", "xcb;wayland"},
    {"WaylandAskedForWithXWayland", ":0", "wayland", "xcb;wayland"},
    {"WaylandFirstInAList", ":1", "wayland;xcb", "xcb;wayland"},
    {"WaylandWithoutAnXDisplay", "", "", nullptr},
    {"WaylandAskedForWithoutAnXDisplay", "", "wayland", nullptr},
    {"X11Session", ":0", "xcb", nullptr},
    {"OffscreenAskedFor", ":0", "offscreen", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Rows, WindowSystem, ::testing::ValuesIn(kPlatformRows),
                         [](const ::testing::TestParamInfo<PlatformRow>& info) {
                             return std::string(info.param.name);
                         });

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
    const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr), &std::free);
    if (!reply) return {};
    return std::string(xcb_get_atom_name_name(reply.get()),
                       static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

// Where the window's top-left corner stands on the X server's screen. Under a window manager
// that reparents it (openbox), Qt's geometry may be left at the window's place inside the
// manager's frame, (0, 0), while the window stands where it asked to be.
QPoint OnTheServer(xcb_connection_t* connection, const QWidget& window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, static_cast<xcb_window_t>(window.winId()), root, 0, 0),
            nullptr),
        &std::free);
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
}

// Run on an X display, with and without a window manager (the windows_on_x11 tests); elsewhere
// there is nothing to ask.
TEST(OnX11, StartAsksToStayOutOfTheTaskbarAndThePager) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) GTEST_SKIP() << "no X display";
    Start start;
    start.showCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
    xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 1, 13, "_NET_WM_STATE");
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> state(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    ASSERT_NE(state, nullptr);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(start.winId()), state->atom,
                                                XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    ASSERT_NE(property, nullptr);
    std::vector<std::string> states;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get()));
    for (int i = 0; i < xcb_get_property_value_length(property.get()) / 4; ++i) {
        states.push_back(AtomName(connection, atoms[i]));
    }
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_SKIP_TASKBAR"), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_SKIP_PAGER"), states.end());
    EXPECT_EQ(QRect(OnTheServer(connection, start), start.size()).center(),
              start.screen()->availableGeometry().center());
}

// With no window manager to hand it over, as with one, the keyboard goes on in Main after START.
TEST(OnX11, MainTakesTheKeyboardAfterStart) {
    if (!X11Connection()) GTEST_SKIP() << "no X display";
    testing::TempFolder folder;
    folder.write("words", "\r\nat\r\n");
    folder.write("words2", "attack\r\n");
    folder.write("accepted", "\r\n");
    GameLauncher launcher(
        folder.path(), [](const std::filesystem::path&) {}, [](const QString&) {});
    launcher.begin();
    Start* start = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<Start*>(widget); shown && shown->isVisible()) start = shown;
    }
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    QTest::keyClick(start->findChild<QWidget*>("Command1"), Qt::Key_Return);
    ASSERT_NE(launcher.mainWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(launcher.mainWindow()));
    launcher.mainWindow()->close();
}

// A window's pixels on the X server once it is mapped, read from a connection of its own; a
// null image where the window was never mapped. Called right after show(), without a turn of
// the event loop, so that the game has had no expose to paint on.
QImage ShownOnTheServer(xcb_connection_t* connection, const QWidget& window, QSize pixels) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> watcher(xcb_connect(nullptr, nullptr),
                                                                               &xcb_disconnect);
    const auto native = static_cast<xcb_window_t>(window.winId());
    // A window manager maps it in its own time.
    const auto viewable = [&watcher, native] {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(watcher.get(), xcb_get_window_attributes(watcher.get(), native), nullptr),
            &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    };
    for (int wait = 0; wait < 2000 && !viewable(); ++wait) QTest::qSleep(1);
    if (!viewable()) return {};
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> shown(
        xcb_get_image_reply(
            watcher.get(),
            xcb_get_image(watcher.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, native, 0, 0, static_cast<uint16_t>(pixels.width()),
                          static_cast<uint16_t>(pixels.height()), ~0u),
            nullptr),
        &std::free);
    if (!shown) return {};
    return QImage(xcb_get_image_data(shown.get()), pixels.width(), pixels.height(), QImage::Format_RGB32).copy();
}

// How many of a window's pixels on the X server differ from `expected` once it is mapped;
// -1 where the window was never mapped.
int PixelsUnlikeOnTheServer(xcb_connection_t* connection, const QWidget& window, const QImage& expected) {
    const QImage onScreen = ShownOnTheServer(connection, window, expected.size());
    if (onScreen.isNull()) return -1;
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            differing += (onScreen.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
        }
    }
    return differing;
}

QImage Drawing(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Mapped, the main window shows the picture it was given while its start sound played (on a
// thread of its own, as in the game): no frame of it shows unpainted.
TEST(OnX11, MainShowsItsPictureAsSoonAsItIsMapped) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) GTEST_SKIP() << "no X display";
    testing::TempFolder folder;
    folder.write("words", "\r\nat\r\n");
    folder.write("words2", "attack\r\n");
    folder.write("accepted", "\r\n");
    const auto silentSound = [](const std::filesystem::path&) {};
    Main window(folder.path(),
                GameSounds{silentSound, {}, [&](const std::filesystem::path& wave, const std::function<void()>& work) {
                               const std::jthread sound([&] { silentSound(wave); });
                               work();
                           }});
    ASSERT_FALSE(window.Load().has_value());
    const QImage expected = Drawing(window);
    window.show();
    EXPECT_EQ(PixelsUnlikeOnTheServer(connection, window, expected), 0);
    window.close();
}

// The picture the start-up window is mapped with is the one Qt paints once the window has the
// keyboard, START's focus border included, so that nothing changes as the player looks. Run
// under other font settings too (windows_on_x11_other_fonts): the picture must follow them.
TEST(OnX11, StartShowsItsPictureAsSoonAsItIsMapped) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) GTEST_SKIP() << "no X display";
    Start start;
    start.showCentred();
    const QImage atMap =
        ShownOnTheServer(connection, start, (QSizeF(start.size()) * start.devicePixelRatioF()).toSize());
    ASSERT_FALSE(atMap.isNull()) << "never mapped";
    // A busy window manager may activate it late; the picture to match is Qt's once it has.
    if (!QTest::qWaitForWindowActive(&start)) QApplication::setActiveWindow(&start);
    auto* startButton = start.findChild<QWidget*>("Command1");
    ASSERT_NE(startButton, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return startButton->hasFocus(); }));
    EXPECT_EQ(testing::DifferentPixels(atMap, Drawing(start)), 0);
    start.close();
}

}  // namespace
}  // namespace zentrova
