// The looks the layout gives its labels and graphical buttons, applied in one place.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QToolButton>

#include <optional>

namespace zentrova {

inline QColor Rgb(unsigned hex) {
    return QColor::fromRgb(static_cast<int>((hex >> 16) & 0xFF), static_cast<int>((hex >> 8) & 0xFF),
                           static_cast<int>(hex & 0xFF));
}

struct LabelLook {
    std::optional<QColor> background;  // none: transparent
    QColor text;
    bool border = false;
    bool centred = false;
    QFont font;
};

// Names `widget` as the layout does and puts it at `geometry`.
template <typename Widget>
Widget* Place(const QString& name, const QRect& geometry, Widget* widget) {
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// A label as the layout draws it; its text wraps at blanks when wider than the label.
QLabel* MakeLabel(QWidget* parent, const QRect& geometry, const LabelLook& look, const QString& text = {});
// The same, placed afterwards (by `Place`).
QLabel* MakeLabel(QWidget* parent, const LabelLook& look, const QString& text = {});

// Restyles `label`; slot labels are copies of their template this way.
void ApplyLabelLook(QLabel* label, const LabelLook& look);

// A button that draws its own background colour, with a raised edge; placed afterwards (by `Place`).
QPushButton* MakeGraphicalButton(QWidget* parent, QColor background, const QFont& font, const QString& caption);
// The same look given to a button made elsewhere.
void ApplyGraphicalButtonLook(QPushButton* button, QColor background, const QFont& font);

// The stylesheet of a graphical button, shared by push and tool buttons.
QString GraphicalButtonStyle(const QString& type, QColor background);

}  // namespace zentrova
