// The window size lock: Main keeps its design size, and moves as it is asked.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture.h"
#include "windows/main_window.h"
#include "windows/widgets/twips.h"

namespace zentrova {
namespace {

// The word files a main window loads.
void WriteWordFiles(const testing::TempFolder& folder) {
    folder.write("words", "\r\nat\r\n");
    folder.write("words2", "attack\r\n");
    folder.write("accepted", "\r\n");
}

TEST(SizeLock, AResizeLeavesTheMainWindowAtItsDesignSize) {
    const testing::TempFolder folder;
    WriteWordFiles(folder);
    Main window(folder.path(), [](const std::filesystem::path&) {});
    ASSERT_FALSE(window.Load().has_value());
    window.show();
    const QSize design = window.size();
    EXPECT_EQ(window.centralWidget()->size(), TwipsSize(11715, 8100));
    window.resize(design + QSize(200, 150));
    window.resize(design - QSize(100, 100));
    EXPECT_EQ(window.size(), design);
    EXPECT_EQ(window.minimumSize(), design);
    EXPECT_EQ(window.maximumSize(), design);
    window.move(40, 30);
    EXPECT_EQ(window.pos(), QPoint(40, 30));
}

// The window's size on the X server.
QSize OnTheServer(xcb_connection_t* connection, xcb_window_t window) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    return reply ? QSize(reply->width, reply->height) : QSize();
}

// A window manager that ignores the size hints, or none (the windows_on_x11 test), lets any
// client resize the window on the X server, behind Qt's back: the lock puts the size back. Under
// a window manager that keeps the hints (windows_on_x11_with_wm), the request changes nothing.
TEST(OnX11, TheMainWindowGoesBackToItsDesignSizeWhenTheServerResizesIt) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) GTEST_SKIP() << "no X display";
    const testing::TempFolder folder;
    WriteWordFiles(folder);
    Main window(folder.path(), [](const std::filesystem::path&) {});
    ASSERT_FALSE(window.Load().has_value());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize design = window.size();

    // A client of its own, as a window manager or a tool like xdotool would be.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> other(xcb_connect(nullptr, nullptr),
                                                                             &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(other.get()), 0);
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::uint32_t larger[] = {std::uint32_t(design.width() + 200), std::uint32_t(design.height() + 150)};
    xcb_configure_window(other.get(), id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, larger);
    // The size asked for the server has taken (a round trip), until Qt has put the design size back.
    const bool resized = OnTheServer(other.get(), id) != design;
    EXPECT_TRUE(QTest::qWaitFor([&] { return OnTheServer(other.get(), id) == design && window.size() == design; }))
        << (resized ? "resized on the server, and left so" : "");
    EXPECT_EQ(window.size(), design);
}

}  // namespace
}  // namespace zentrova
