// The window tests' application, fixture folder and helpers.
#include "tests/support/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMetaObject>
#include <QTest>

#include "windows/help/help_gateway.h"
#include "windows/reader/accessibility.h"

namespace zentrova::testing {

void Tick(const QObject& window, const char* timerName) {
    auto* timer = window.findChild<QTimer*>(timerName);
    ASSERT_NE(timer, nullptr) << timerName;
    // Emits the signal whether or not the timer is running; slots connected directly have finished
    // when this returns.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

void MainWindowFixture::open(const std::vector<std::string>& words, const std::vector<std::string>& seeds,
                             double random) {
    std::string wordsText = "\r\n", seedText;
    for (const auto& word : words) wordsText += word + "\r\n";
    for (const auto& seed : seeds) seedText += seed + "\r\n";
    folder.write("words", wordsText);
    folder.write("words2", seedText);
    folder.write("accepted", acceptedText);
    window = std::make_unique<Main>(
        folder.path(), [this](const std::filesystem::path& wave) { played.push_back(wave); },
        std::make_unique<FixedSource>(std::vector<double>{random}));
    ASSERT_FALSE(window->Load().has_value());
}

void RoundFixture::SetUp() {
    open({"at", "cat", "ant", "tan", "actor"}, {"cantor"});
    if (HasFatalFailure()) return;
    window->show();
    QTest::mouseClick(Child<QAbstractButton>(*window, "Command1"), Qt::LeftButton);
    Tick(*window, "Timer2");
}

}  // namespace zentrova::testing

int main(int argc, char** argv) {
    // No display is needed, even to list the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the game does before its first window.
    zentrova::InstallAccessibility();
    // The help viewer program of this build, where the test executables have none beside them.
    zentrova::SetHelpViewerProgram(ZENTROVA_HELP_VIEWER);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
