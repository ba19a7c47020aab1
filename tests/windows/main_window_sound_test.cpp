// The main window's sounds: what a handler shows is on the screen before its sound holds
// the thread, and the beep is the bundled bell, played without waiting.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/app_files.h"
#include "tests/support/fixed_source.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_fixture.h"
#include "windows/main_window.h"

namespace zentrova {
namespace {

using testing::Child;
using testing::FixedSource;
using testing::Tick;

// What the screen shows of `part`, a widget of the shown `window`: the pixels the window
// system has, not a fresh rendering of the widget.
QImage OnScreen(QWidget& window, const QWidget& part) {
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    return shot.toImage().copy(QRect(part.mapTo(&window, QPoint(0, 0)), part.size()));
}

class MainSounds : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("words", "\r\nat\r\ncat\r\nact\r\n");
        // "cantor" as the only seed takes the order 3 1 6 5 4 2: n c r o t a.
        folder.write("words2", "cantor\r\n");
        folder.write("accepted", "\r\n");
        window = std::make_unique<Main>(folder.path(),
                                        GameSounds{[this](const auto& wave) { playing(wave); },
                                                   [this](const auto& wave) { beeps.push_back(wave); }},
                                        std::make_unique<FixedSource>(std::vector<double>{0.0}));
        ASSERT_FALSE(window->Load().has_value());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
        Tick(*window, "Timer2");
        settle();
    }

    // Lets the window paint whatever it has left to paint.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }

    // The sound stand-in: what the screen shows of the watched parts as the sound starts.
    void playing(const std::filesystem::path& wave) {
        played.push_back(wave);
        for (const auto& [name, part] : watched) shownAtSound[name] = OnScreen(*window, *part);
        roundBuiltAtSound = !Child<QAbstractButton>(*window, "Command2(0)")->text().isEmpty();
    }

    void watch(const QString& name) { watched[name] = Child<QWidget>(*window, name); }

    std::filesystem::path sound(AppFile file) const { return AppFilePath(folder.path(), file); }

    testing::TempFolder folder;
    std::unique_ptr<Main> window;
    std::vector<std::filesystem::path> played, beeps;
    std::map<QString, QWidget*> watched;
    std::map<QString, QImage> shownAtSound;
    bool roundBuiltAtSound = false;
};

TEST_F(MainSounds, TheLetterAndItsDisabledButtonAreOnTheScreenWhenTheLetterSoundStarts) {
    watch("Text1");
    watch("Command2(1)");
    const QImage entryBefore = OnScreen(*window, *watched["Text1"]);
    const QImage buttonBefore = OnScreen(*window, *watched["Command2(1)"]);

    QTest::mouseClick(Child<QAbstractButton>(*window, "Command2(1)"), Qt::LeftButton);  // c
    settle();

    ASSERT_EQ(played.back(), sound(AppFile::LetterSound));
    ASSERT_EQ(Child<QLineEdit>(*window, "Text1")->text(), "c");
    EXPECT_NE(OnScreen(*window, *watched["Text1"]), entryBefore) << "the letter never showed";
    EXPECT_EQ(shownAtSound["Text1"], OnScreen(*window, *watched["Text1"])) << "the letter showed after its sound";
    EXPECT_NE(OnScreen(*window, *watched["Command2(1)"]), buttonBefore) << "the button never looked disabled";
    EXPECT_EQ(shownAtSound["Command2(1)"], OnScreen(*window, *watched["Command2(1)"]))
        << "the button looked disabled only after the sound";
}

TEST_F(MainSounds, TheStatusLineIsOnTheScreenWhenTheNewGameSoundStartsAndTheRoundComesAfter) {
    watch("Label11");
    const QImage statusBefore = OnScreen(*window, *watched["Label11"]);

    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);

    ASSERT_EQ(played.back(), sound(AppFile::NewGameSound));
    settle();
    ASSERT_EQ(Child<QLabel>(*window, "Label11")->text(), "Loading Words . . .");
    EXPECT_NE(OnScreen(*window, *watched["Label11"]), statusBefore) << "the status line never showed";
    EXPECT_EQ(shownAtSound["Label11"], OnScreen(*window, *watched["Label11"]))
        << "the status line showed after the sound";
    // The first round was built in SetUp; the new one waits for the deferred start.
    EXPECT_TRUE(Child<QTimer>(*window, "Timer2")->isActive());
}

TEST_F(MainSounds, TheFirstRoundIsBuiltOnlyAfterTheNewGameSound) {
    window = std::make_unique<Main>(folder.path(), GameSounds{[this](const auto& wave) { playing(wave); }},
                                    std::make_unique<FixedSource>(std::vector<double>{0.0}));
    ASSERT_FALSE(window->Load().has_value());
    window->show();
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);

    EXPECT_FALSE(roundBuiltAtSound);
    Tick(*window, "Timer2");
    EXPECT_EQ(Child<QAbstractButton>(*window, "Command2(0)")->text(), "n");
}

TEST_F(MainSounds, ARightWordAndTheTimeOutSoundTheBundledBeepWithoutWaiting) {
    for (const int letter : {1, 5, 4}) {  // c a t
        QTest::mouseClick(Child<QAbstractButton>(*window, QString("Command2(%1)").arg(letter)), Qt::LeftButton);
    }
    const auto playedBefore = played.size();
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton);
    EXPECT_EQ(beeps, std::vector{sound(AppFile::BeepSound)});
    EXPECT_EQ(played.size(), playedBefore) << "the beep went through the player that waits";

    for (int tick = 0; tick < kRoundSeconds; ++tick) Tick(*window, "Timer1");
    EXPECT_EQ(beeps, std::vector(2, sound(AppFile::BeepSound)));
}

// A beep for each slot filled anew: none for a word found before, none for a wrong one.
TEST_F(MainSounds, AWordFoundBeforeAndAWrongWordMakeNoSound) {
    auto* entry = Child<QLineEdit>(*window, "Text1");
    for (const char* word : {"cat", "cat", "tca", "act"}) {
        QTest::keyClicks(entry, word);
        QTest::mouseClick(Child<QAbstractButton>(*window, "Command3"), Qt::LeftButton);
    }
    EXPECT_EQ(beeps, std::vector(2, sound(AppFile::BeepSound)));
    EXPECT_EQ(Child<QLabel>(*window, "Label1")->text(), "400");
}

}  // namespace
}  // namespace zentrova
