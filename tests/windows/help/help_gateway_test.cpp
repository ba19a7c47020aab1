// The Help menu through the help gateway: one viewer program for the game, asked again for each
// item, ended with the game's main window, and started again when it has ended.
#include <gtest/gtest.h>

#include <QAction>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <signal.h>
#include <sys/types.h>

#include <filesystem>

#include "tests/support/window_fixture.h"
#include "windows/help/help_gateway.h"
#include "windows/help/viewer_fence.h"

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

// A viewer that does not answer, as one held by the system, is left; the next request after the
// viewer's own time for a page, and some, goes to a new one.
TEST_F(HelpMenu, AViewerThatDoesNotAnswerIsReplaced) {
    folder.write("help/Zentrova.html", "<h2>How to Use</h2>");
    ASSERT_TRUE(choose("Contents"));
    const qint64 held = gateway->viewerProcessId();
    ASSERT_EQ(kill(static_cast<pid_t>(held), SIGSTOP), 0);
    window->findChild<QAction*>("Ordering")->trigger();
    QTest::qWait(static_cast<int>((kHelpPageTime.count() + 6) * 1000));
    EXPECT_EQ(gateway->viewerProcessId(), held);
    ASSERT_TRUE(choose("License"));
    EXPECT_NE(gateway->viewerProcessId(), held);
    kill(static_cast<pid_t>(held), SIGCONT);
}

// The viewer's side of the talk, played by a script: the game opens web pages it is asked to,
// and nothing else, and quits when the desktop's quit key is pressed in the viewer.
class TalkingViewer : public HelpMenu {
protected:
    void TearDown() override { SetHelpViewerProgram(viewerProgram_); }
    void say(const std::string& lines) {
        const auto script =
            folder.write("viewer.sh", "#!/bin/sh\nread request\nprintf '" + lines + "'\ncat >/dev/null\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        SetHelpViewerProgram(script);
    }

private:
    const std::filesystem::path viewerProgram_ = HelpViewerProgram();
};

class Opened : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls << url.toString(); }

public:
    QStringList urls;
};

TEST_F(TalkingViewer, OpensOnlyWebPagesAndQuitsTheGame) {
    say("web https://example.org/help\\nweb file:///etc/passwd\\nweb javascript:alert(1)\\nweb http:///x\\n"
        "shown\\nquit\\n");
    Opened opened;
    for (const char* scheme : {"http", "https", "file", "javascript"}) {
        QDesktopServices::setUrlHandler(scheme, &opened, "open");
    }
    window->show();
    ASSERT_TRUE(choose("Contents"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), kViewerWaitMs);
    for (const char* scheme : {"http", "https", "file", "javascript"}) QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_EQ(opened.urls, QStringList{"https://example.org/help"});
}

}  // namespace
}  // namespace zentrova

#include "help_gateway_test.moc"
