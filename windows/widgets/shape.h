// A filled rectangle or rounded rectangle drawn behind the controls.
#pragma once

#include <QColor>
#include <QWidget>

namespace zentrova {

class Shape : public QWidget {
public:
    enum class Kind { Rectangle, RoundedRectangle };

    // `borderWidth` in pixels; 0 draws no border.
    Shape(Kind kind, QColor fill, QColor border, int borderWidth, QWidget* parent);

    QColor fill() const { return fill_; }
    QColor border() const { return border_; }
    int borderWidth() const { return borderWidth_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QColor fill_;
    QColor border_;
    int borderWidth_;
};

}  // namespace zentrova
