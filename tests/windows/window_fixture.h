// A QApplication for the window tests, and a main window over a fixture folder.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fixed_source.h"
#include "main_window.h"
#include "temp_folder.h"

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

// Fires a timer's tick at once, as the event loop would after its interval.
void Tick(const QObject& window, const char* timerName);

class MainWindowFixture : public ::testing::Test {
protected:
    // A fixture application directory with these words and seeds, and a window over it.
    void open(const std::vector<std::string>& words, const std::vector<std::string>& seeds, double random = 0.0);

    TempFolder folder;
    std::vector<std::filesystem::path> played;
    std::unique_ptr<Main> window;
};

}  // namespace zentrova::testing
