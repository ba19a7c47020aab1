// The slot labels: plain labels that draw their own border, with colours the word frame holds.
#include "windows/widgets/slot_label.h"

#include <QPainter>

#include "windows/widgets/layout_fonts.h"

namespace zentrova {
namespace {

// The word frame's palette roles that carry the slots' colours; nothing else
// in the frame draws with them.
constexpr QPalette::ColorRole kSlotBackground = QPalette::Base;
constexpr QPalette::ColorRole kSlotText = QPalette::Text;
constexpr QPalette::ColorRole kRevealedBackground = QPalette::AlternateBase;
constexpr QPalette::ColorRole kRevealedText = QPalette::BrightText;

// A slot label that draws its own single black border. A round makes dozens
// of slots, so they take their look from colours the word frame holds for
// them, the border and their margins, as plain labels draw them, not from a
// style sheet or a palette of their own that each would work out again.
class SlotLabel final : public QLabel {
public:
    // `indent` is the template's: half an x of the slot font, measured once.
    SlotLabel(QWidget* frame, const QFont& font, int indent, SlotPlace place) : QLabel(frame), place_(place) {
        hide();
        setBackgroundRole(kSlotBackground);
        setForegroundRole(kSlotText);
        setAutoFillBackground(true);
        setFont(font);
        // Inside the border, one pixel of room beside the caption, and the
        // indent a label with a frame gives itself.
        setContentsMargins(2, 1, 2, 1);
        setIndent(indent);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setWordWrap(true);
        // Captions come from the word files: never read them as markup.
        setTextFormat(Qt::PlainText);
    }

    // The template does not know its column until the layout hands it over.
    void setPlace(SlotPlace place) { place_ = place; }
    SlotPlace place() const { return place_; }

    void setRevealed(bool revealed) {
        if (revealed == revealed_) return;
        revealed_ = revealed;
        setBackgroundRole(revealed ? kRevealedBackground : kSlotBackground);
        setForegroundRole(revealed ? kRevealedText : kSlotText);
        QFont slanted = font();
        slanted.setItalic(revealed);
        setFont(slanted);
    }
    bool revealed() const { return revealed_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // Four strips one unit wide, as a style sheet's solid border is filled.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = rect();
        for (const QRectF& edge :
             {QRectF(box.left(), box.top(), box.width(), 1), QRectF(box.left(), box.bottom() - 1, box.width(), 1),
              QRectF(box.left(), box.top(), 1, box.height()), QRectF(box.right() - 1, box.top(), 1, box.height())}) {
            painter.fillRect(edge, Qt::black);
        }
    }

private:
    SlotPlace place_;
    bool revealed_ = false;
};

// Sets the frame's colours for the slots where the frame does not hold them yet.
void HoldColours(QWidget* frame, QPalette::ColorRole background, QPalette::ColorRole text, const LabelLook& look) {
    if (frame->palette().color(background) == *look.background && frame->palette().color(text) == look.text) return;
    QPalette palette = frame->palette();
    palette.setColor(background, *look.background);
    palette.setColor(text, look.text);
    frame->setPalette(palette);
}

}  // namespace

QString UnfoundName(WordColumn column) {
    return QLatin1String("Word of ") + QString::number(column.wordLength()) + QLatin1String(" letters, not found yet");
}

QString FoundName(WordColumn column, const QString& word) {
    return QLatin1String("Word of ") + QString::number(column.wordLength()) + QLatin1String(" letters: ") + word;
}

QString RevealedName(WordColumn column, const QString& word) {
    return FoundName(column, word) + QLatin1String(", shown at the end");
}

QString SlotName(WordColumn column, int element) {
    const std::string_view array = column.labelArray();
    return QLatin1String(array.data(), static_cast<qsizetype>(array.size())) + QLatin1Char('(') +
           QString::number(element) + QLatin1Char(')');
}

LabelLook SlotLook() {
    return {.background = Rgb(0x80FF80),
            .text = Rgb(0xC04000),
            .border = true,
            .centred = false,
            .font = LayoutFont(LayoutFace::Arial, 11.25, true)};
}

// White under the found words' green, and slanted: told apart at a glance, and
// by the slant where colours are hard to tell.
LabelLook RevealedSlotLook() {
    LabelLook look = SlotLook();
    look.background = Rgb(0xFFFFFF);
    look.font.setItalic(true);
    return look;
}

QLabel* MakeSlotLabel(QWidget* frame) {
    const LabelLook look = SlotLook();
    HoldColours(frame, kSlotBackground, kSlotText, look);
    HoldColours(frame, kRevealedBackground, kRevealedText, RevealedSlotLook());
    auto* label = new SlotLabel(frame, look.font, 0, {.column = WordColumn{1}, .element = 0});
    label->setIndent(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
    return label;
}

std::optional<SlotPlace> SlotPlaceOf(const QObject* object) {
    const auto* slot = dynamic_cast<const SlotLabel*>(object);
    if (!slot) return std::nullopt;
    return slot->place();
}

void SetSlotPlace(QLabel* slot, SlotPlace place) {
    if (auto* label = dynamic_cast<SlotLabel*>(slot)) label->setPlace(place);
}

void SetSlotRevealed(QLabel* slot, bool revealed) {
    if (auto* label = dynamic_cast<SlotLabel*>(slot)) label->setRevealed(revealed);
}

bool IsSlotRevealed(const QLabel* slot) {
    const auto* label = dynamic_cast<const SlotLabel*>(slot);
    return label && label->revealed();
}

QLabel* MakeSlotLabelLike(const QLabel& model, SlotPlace place) {
    return new SlotLabel(model.parentWidget(), model.font(), model.indent(), place);
}

}  // namespace zentrova
