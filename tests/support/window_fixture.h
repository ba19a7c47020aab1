// What the window tests share: their application, a main window over a fixture folder, and
// ways to find the windows and widgets they check.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fixed_source.h"
#include "tests/support/temp_folder.h"
#include "windows/main_window.h"
#include "windows/widgets/game_text.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace zentrova::testing {

// The window's widget `name`, failing the test where there is none.
template <typename T = QWidget>
T* Child(const QObject& window, const QString& name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

// The top-level window named `name`, or null.
template <typename T = QWidget>
T* TopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) return dynamic_cast<T*>(widget);
    }
    return nullptr;
}

// The top-level windows of type T, shown or not.
template <typename T>
QList<T*> TopLevels() {
    QList<T*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<T*>(widget)) windows << window;
    }
    return windows;
}

using zentrova::Latin1;

// Fires a timer's tick at once, as the event loop would after its interval.
void Tick(const QObject& window, const char* timerName);

class MainWindowFixture : public ::testing::Test {
protected:
    // A fixture application directory with these words and seeds, and a window over it.
    void open(const std::vector<std::string>& words, const std::vector<std::string>& seeds, double random = 0.0);

    TempFolder folder;
    std::string acceptedText = "\r\n";  // the accepted words' file that open() writes
    std::vector<std::filesystem::path> played;
    std::unique_ptr<Main> window;
};

// A round begun with New Game in a shown window. "cantor" as the only seed takes the order
// 3 1 6 5 4 2: n c r o t a; the words to find are at | cat ant tan | actor.
class RoundFixture : public MainWindowFixture {
protected:
    void SetUp() override;
};

}  // namespace zentrova::testing
