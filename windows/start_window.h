// Start: the borderless start-up window with its START and CANCEL buttons.
#pragma once

#include <QPushButton>
#include <QWidget>

#include <thread>

namespace zentrova {

class Start : public QWidget {
    Q_OBJECT

public:
    explicit Start(QWidget* parent = nullptr);

    // Begins, each on a thread of its own, what the window's drawings wait for longest: its
    // first picture (drawn when the game was built) and its pictures unpacked for the primary
    // screen, and the font database read (by the thread returned, to be kept until the
    // application ends).
    static std::jthread BeginAhead();

    // Shows the window in the middle of the screen, START holding the focus.
    void showCentred();

signals:
    void startChosen();
    // CANCEL, or any other closing of the window before START.
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* Command1_ = nullptr;  // START
    QPushButton* Command2_ = nullptr;  // CANCEL
    bool starting_ = false;
};

}  // namespace zentrova
