// A graphical button that keeps its edge and background, drawn once for each
// look it takes, and draws only its caption at each paint: a new round's
// letters repaint six buttons at once.
#pragma once

#include <QPixmap>
#include <QPushButton>

#include <map>
#include <tuple>

namespace zentrova {

class LetterButton final : public QPushButton {
public:
    explicit LetterButton(QWidget* parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the drawn edge and background depend on.
    struct BevelKey {
        int state = 0;
        int width = 0;
        int height = 0;
        qreal ratio = 1;
        qint64 palette = 0;
        QRgb ground = 0;
        bool operator<(const BevelKey& other) const {
            return std::tie(state, width, height, ratio, palette, ground) <
                   std::tie(other.state, other.width, other.height, other.ratio, other.palette, other.ground);
        }
    };

    std::map<BevelKey, QPixmap> bevels_;
};

}  // namespace zentrova
