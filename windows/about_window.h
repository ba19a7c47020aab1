// About: the window with the banner, the product's name and version, and the home-page link.
#pragma once

#include <QLabel>
#include <QWidget>

namespace zentrova {

// A label that reports a left click on it, as the home-page link needs.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class About : public QWidget {
    Q_OBJECT

public:
    // A window of its own, with no parent, so that it is shown in the taskbar.
    About();
};

}  // namespace zentrova
