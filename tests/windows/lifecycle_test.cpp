// The game's life: Start hands over to Main, and the game ends with the last window or an error.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/game_launcher.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture.h"
#include "windows/start_window.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::TopLevels;

// Runs a GameLauncher through clicks on its windows and checks what follows: the sounds in played,
// the messages in errors, and the finished signal with its exit code. SetUp writes the word files,
// launch() builds a launcher on that folder and calls begin(), and shownStart() finds the window
// to click. A test that watches finished attaches its spy after launch() and before the action
// that may end the game. Tests of the error path remove a word file and expect the code 1, where a
// normal end gives 0.
class Lifecycle : public ::testing::Test {
protected:
    // The files are written anew for each test, so a test may delete one without spoiling the
    // next.
    void SetUp() override {
        folder.write("words", "\r\nat\r\n");
        folder.write("words2", "attack\r\n");
        folder.write("accepted", "\r\n");
    }
    // begin() has run by the time the launcher is returned, so a spy set on the result sees only
    // what comes later. Both callbacks hold the fixture, which must therefore outlive the
    // launcher; the tests keep it in a local variable.
    std::unique_ptr<GameLauncher> launch() {
        auto launcher = std::make_unique<GameLauncher>(
            folder.path(), [this](const std::filesystem::path& wave) { played.push_back(wave); },
            [this](const QString& message) { errors << message; });
        launcher->begin();
        return launcher;
    }
    // Gives null when no Start is visible, which is how the tests see that it has gone. A Start
    // that is closed but not yet deleted does not count.
    static Start* shownStart() {
        for (Start* start : testing::TopLevels<Start>()) {
            if (start->isVisible()) return start;
        }
        return nullptr;
    }

    testing::TempFolder folder;
    std::vector<std::filesystem::path> played;
    // One entry for each report, so a size of 1 also shows that the error was not told twice.
    QStringList errors;
};

TEST_F(Lifecycle, StartHandsOverToAShownMainAndTheEndComesWithIt) {
    auto launcher = launch();
    QSignalSpy finished(launcher.get(), &GameLauncher::finished);
    Start* start = shownStart();
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(Child<QAbstractButton>(*start, "Command1"), Qt::LeftButton);
    EXPECT_EQ(shownStart(), nullptr);
    ASSERT_NE(launcher->mainWindow(), nullptr);
    EXPECT_TRUE(launcher->mainWindow()->isVisible());
    EXPECT_EQ(played, (std::vector<std::filesystem::path>{folder.path() / "audio" / "start.wav"}));
    // Start has gone by now, yet its going must not count as the end of the game, since Main has
    // taken over.
    EXPECT_TRUE(finished.isEmpty());

    launcher->mainWindow()->close();
    QTest::qWait(0);
    // Delivers the deletions still waiting from deleteLater(), so that a closed window is really
    // destroyed before the launcher is asked for it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(launcher->mainWindow(), nullptr);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 0);
}

TEST_F(Lifecycle, CancelEndsWithoutAMainWindow) {
    auto launcher = launch();
    QSignalSpy finished(launcher.get(), &GameLauncher::finished);
    QTest::mouseClick(Child<QAbstractButton>(*shownStart(), "Command2"), Qt::LeftButton);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 0);
    EXPECT_EQ(launcher->mainWindow(), nullptr);
    EXPECT_EQ(shownStart(), nullptr);
    EXPECT_TRUE(played.empty());
}

// While the player reads Start, the game only shows it: no Main is built, nothing is read or
// heard, and Main comes when START is pressed.
class LifecycleAfterReading : public Lifecycle {
protected:
    // The checks are EXPECT and not ASSERT because a fatal assertion returns without a value,
    // which a function with a result does not allow.
    std::unique_ptr<GameLauncher> launchAndRead() {
        auto launcher = launch();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shownStart()));
        // Runs the event loop for 200 ms, so that a timer or queued call that built Main early
        // would show itself in the checks below.
        QTest::qWait(200);
        EXPECT_EQ(launcher->mainWindow(), nullptr);
        EXPECT_TRUE(testing::TopLevels<Main>().isEmpty());
        EXPECT_TRUE(played.empty());
        return launcher;
    }
};

TEST_F(LifecycleAfterReading, StartShowsMainAfterItsSound) {
    auto launcher = launchAndRead();
    QTest::mouseClick(Child<QAbstractButton>(*shownStart(), "Command1"), Qt::LeftButton);
    ASSERT_NE(launcher->mainWindow(), nullptr);
    EXPECT_TRUE(launcher->mainWindow()->isVisible());
    EXPECT_EQ(played, (std::vector<std::filesystem::path>{folder.path() / "audio" / "start.wav"}));
}

TEST_F(LifecycleAfterReading, CancelEndsWithoutAMainWindow) {
    auto launcher = launchAndRead();
    QSignalSpy finished(launcher.get(), &GameLauncher::finished);
    QTest::mouseClick(Child<QAbstractButton>(*shownStart(), "Command2"), Qt::LeftButton);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 0);
    EXPECT_EQ(launcher->mainWindow(), nullptr);
    EXPECT_TRUE(played.empty());
}

TEST_F(LifecycleAfterReading, ALoadErrorAfterReadingEndsWithoutShowingMain) {
    auto launcher = launchAndRead();
    // The file was there when the launcher began, so the error can only come from reading it after
    // START is pressed.
    std::filesystem::remove(folder.path() / "words");
    QSignalSpy finished(launcher.get(), &GameLauncher::finished);
    QTest::mouseClick(Child<QAbstractButton>(*shownStart(), "Command1"), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QString::fromStdString((folder.path() / "words").string())));
    // The windows it closed go without ending the program a second time, with success.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 1);
    // Main may be destroyed or only hidden after a failed load; both are accepted.
    EXPECT_TRUE(!launcher->mainWindow() || !launcher->mainWindow()->isVisible());
    EXPECT_TRUE(played.empty());
}

// As the game plays it: the start sound on a thread of its own, while Main is drawn.
TEST_F(Lifecycle, MainIsDrawnWhileItsStartSoundPlaysAndShownAfterTheSound) {
    std::atomic<bool> soundPlaying = false;
    bool drawnDuringTheSound = false;
    bool shownBeforeTheSoundEnded = false;
    const auto playWhile = [&](const std::filesystem::path& wave, const std::function<void()>& work) {
        played.push_back(wave);
        soundPlaying = true;
        // The jthread joins when this lambda ends, so playWhile returns only after the 300 ms of
        // sound. The two samples after work() are taken before that join, while the sound may
        // still be running.
        const std::jthread sound([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            soundPlaying = false;
        });
        work();
        // True only if work() returned within the 300 ms; the flag is atomic because the sound
        // thread clears it while this thread reads it.
        drawnDuringTheSound = soundPlaying;
        // value(0) gives a null pointer for an empty list, so having no Main yet reads as not
        // shown.
        shownBeforeTheSoundEnded = TopLevels<Main>().value(0) && TopLevels<Main>().value(0)->isVisible();
    };
    // The first callback records nothing, so the start.wav found in played can only have come
    // through playWhile.
    GameLauncher launcher(folder.path(), GameSounds{[](const std::filesystem::path&) {}, {}, playWhile},
                          [this](const QString& message) { errors << message; });
    launcher.begin();
    QTest::mouseClick(Child<QAbstractButton>(*shownStart(), "Command1"), Qt::LeftButton);
    EXPECT_EQ(played, (std::vector<std::filesystem::path>{folder.path() / "audio" / "start.wav"}));
    EXPECT_TRUE(drawnDuringTheSound);
    EXPECT_FALSE(shownBeforeTheSoundEnded);
    ASSERT_NE(launcher.mainWindow(), nullptr);
    EXPECT_TRUE(launcher.mainWindow()->isVisible());
    EXPECT_TRUE(errors.isEmpty());
    launcher.mainWindow()->close();
}

TEST_F(Lifecycle, ALoadErrorIsReportedAndEndsWithoutShowingMain) {
    // Removed before the launch, yet Start still appears and the error comes only with the click
    // on START.
    std::filesystem::remove(folder.path() / "words2");
    auto launcher = launch();
    QSignalSpy finished(launcher.get(), &GameLauncher::finished);
    QTest::mouseClick(Child<QAbstractButton>(*shownStart(), "Command1"), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QString::fromStdString((folder.path() / "words2").string())));
    EXPECT_TRUE(errors.first().contains("cannot be found"));
    // The windows it closed go without ending the program a second time, with success.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 1);
    EXPECT_TRUE(!launcher->mainWindow() || !launcher->mainWindow()->isVisible());
    EXPECT_TRUE(played.empty());
}

TEST_F(Lifecycle, ASeedFileLostDuringPlayEndsTheGameWithItsMessage) {
    auto launcher = launch();
    QSignalSpy finished(launcher.get(), &GameLauncher::finished);
    QTest::mouseClick(Child<QAbstractButton>(*shownStart(), "Command1"), Qt::LeftButton);
    // Main has loaded by now, so this failure belongs to the next round: New Game is clicked and a
    // tick of Timer2 brings the error without waiting for the timer.
    std::filesystem::remove(folder.path() / "words2");
    QTest::mouseClick(Child<QAbstractButton>(*launcher->mainWindow(), "Command1"), Qt::LeftButton);
    testing::Tick(*launcher->mainWindow(), "Timer2");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains("words2"));
    // The windows it closed go without ending the program a second time, with success.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 1);
}

}  // namespace
}  // namespace zentrova
