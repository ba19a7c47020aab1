// The Help menu through the help gateway: one viewer program for the game, asked again for each
// item, ended with the game's main window, and started again when it has ended.
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <signal.h>
#include <sys/types.h>

#include <filesystem>

#include "tests/support/window_fixture.h"
#include "windows/help/help_gateway.h"

namespace zentrova {
namespace {

using testing::MainWindowFixture;

// Starting Qt in a process of its own takes a fraction of a second, more on a busy machine.
constexpr int kViewerWaitMs = 30000;

class HelpMenu : public MainWindowFixture {
protected:
    void SetUp() override {
        open({"at"}, {"attack"});
        gateway = window->findChild<HelpGateway*>("CommonDialog1");
        ASSERT_NE(gateway, nullptr);
    }
    // Chooses the item and waits for the viewer's answer.
    bool choose(const char* item) {
        QSignalSpy answered(gateway, &HelpGateway::viewerAnswered);
        window->findChild<QAction*>(item)->trigger();
        return answered.wait(kViewerWaitMs);
    }
    static bool Runs(qint64 pid) { return pid > 0 && std::filesystem::exists("/proc/" + std::to_string(pid)); }

    HelpGateway* gateway = nullptr;
};

TEST_F(HelpMenu, EachItemGoesToTheOneViewer) {
    folder.write("help/Zentrova.html", "<h2><a name=\"topic-6\">Six</a></h2><h2><a name=\"topic-7\">Seven</a></h2>");
    ASSERT_TRUE(choose("Contents"));
    const qint64 viewer = gateway->viewerProcessId();
    EXPECT_TRUE(Runs(viewer));
    for (const char* item : {"Ordering", "License", "Contents"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(choose(item));
        EXPECT_EQ(gateway->viewerProcessId(), viewer);
    }
}

TEST_F(HelpMenu, ClosingMainEndsTheViewer) {
    folder.write("help/Zentrova.html", "<h2>How to Use</h2>");
    ASSERT_TRUE(choose("Contents"));
    const qint64 viewer = gateway->viewerProcessId();
    QSignalSpy ended(gateway, &HelpGateway::viewerEnded);
    window->close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(gateway->viewerProcessId(), 0);
    window.reset();
    EXPECT_FALSE(Runs(viewer));
}

TEST_F(HelpMenu, AViewerThatHasEndedIsStartedAgain) {
    folder.write("help/Zentrova.html", "<h2>How to Use</h2>");
    ASSERT_TRUE(choose("Contents"));
    const qint64 first = gateway->viewerProcessId();
    QSignalSpy ended(gateway, &HelpGateway::viewerEnded);
    ASSERT_EQ(kill(static_cast<pid_t>(first), SIGKILL), 0);
    ASSERT_TRUE(ended.wait(kViewerWaitMs));
    EXPECT_EQ(gateway->viewerProcessId(), 0);
    ASSERT_TRUE(choose("Ordering"));
    EXPECT_NE(gateway->viewerProcessId(), first);
    EXPECT_TRUE(Runs(gateway->viewerProcessId()));
}

// A viewer started while the help folder was missing cannot read it: a later request gets
// one that can.
TEST_F(HelpMenu, AHelpFilePutBackIsFoundAtTheNextCall) {
    ASSERT_TRUE(choose("Contents"));
    const qint64 first = gateway->viewerProcessId();
    folder.write("help/Zentrova.html", "<h2>How to Use</h2>");
    ASSERT_TRUE(choose("Contents"));
    EXPECT_NE(gateway->viewerProcessId(), first);
    const qint64 second = gateway->viewerProcessId();
    ASSERT_TRUE(choose("Ordering"));
    EXPECT_EQ(gateway->viewerProcessId(), second);
}

}  // namespace
}  // namespace zentrova
