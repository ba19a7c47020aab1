// Labels and graphical buttons with the layout's colours, borders and fonts.
#include "windows/widgets/looks.h"

namespace zentrova {

void ApplyLabelLook(QLabel* label, const LabelLook& look) {
    QString style = QString("QLabel { color: %1; background: %2; border: %3; padding: 0px 1px; }")
                        .arg(look.text.name(), look.background ? look.background->name() : "transparent",
                             look.border ? "1px solid #000000" : "none");
    label->setStyleSheet(style);
    label->setFont(look.font);
    label->setAlignment((look.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    label->setWordWrap(true);
    // Captions come from the word files too: never read them as markup.
    label->setTextFormat(Qt::PlainText);
}

QLabel* MakeLabel(QWidget* parent, const LabelLook& look, const QString& text) {
    auto* label = new QLabel(text, parent);
    ApplyLabelLook(label, look);
    return label;
}

QLabel* MakeLabel(QWidget* parent, const QRect& geometry, const LabelLook& look, const QString& text) {
    QLabel* label = MakeLabel(parent, look, text);
    label->setGeometry(geometry);
    return label;
}

// The focus mark is navy: at least 3:1 against every button face and every
// ground the buttons stand on, the blue entry panel among them.
QString GraphicalButtonStyle(const QString& type, QColor background) {
    const QColor light = background.lighter(135);
    const QColor dark = background.darker(170);
    return QString(
               "%1 { background: %2; color: #000000; border: 2px solid; border-radius: 3px;"
               " border-color: %3 %4 %4 %3; }"
               "%1:pressed { border-color: %4 %3 %3 %4; background: %5; }"
               "%1:focus { outline: none; border-color: #000080; }"
               "%1:disabled { color: #585858; }")
        .arg(type, background.name(), light.name(), dark.name(), background.darker(108).name());
}

QPushButton* MakeGraphicalButton(QWidget* parent, QColor background, const QFont& font, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    ApplyGraphicalButtonLook(button, background, font);
    return button;
}

void ApplyGraphicalButtonLook(QPushButton* button, QColor background, const QFont& font) {
    button->setFont(font);
    button->setStyleSheet(GraphicalButtonStyle("QPushButton", background));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace zentrova
