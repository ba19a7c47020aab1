// The main window's game controls: the game's texts shown on the widgets, and the slots made and removed.
#include "main_game_controls.h"

#include <QPainter>

#include "accessibility.h"
#include "fitted_caption.h"
#include "layout_fonts.h"
#include "twips.h"

namespace zentrova {
namespace {

// The game's texts are the word files' 8-bit bytes.
QString Latin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

QString UnfoundName(WordColumn column) {
    return QLatin1String("Word of ") + QString::number(column.wordLength()) + QLatin1String(" letters, not found yet");
}

void DescribeSlot(WordColumn column, QLabel* slot) {
    slot->setAccessibleName(slot->text().isEmpty() ? UnfoundName(column)
                                                   : QLatin1String("Word of ") + QString::number(column.wordLength()) +
                                                         QLatin1String(" letters: ") + slot->text());
    ColumnChanged(slot->parentWidget(), column);
}

// The word frame's palette roles that carry the slots' colours; nothing else
// in the frame draws with them.
constexpr QPalette::ColorRole kSlotBackground = QPalette::Base;
constexpr QPalette::ColorRole kSlotText = QPalette::Text;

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
};

// Enabling a timer that already runs leaves its rhythm as it is.
void Enable(QTimer* timer, bool enabled) {
    if (!enabled) {
        timer->stop();
    } else if (!timer->isActive()) {
        timer->start();
    }
}

}  // namespace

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

QLabel* MakeSlotLabel(QWidget* frame) {
    const LabelLook look = SlotLook();
    if (frame->palette().color(kSlotBackground) != *look.background || frame->palette().color(kSlotText) != look.text) {
        QPalette palette = frame->palette();
        palette.setColor(kSlotBackground, *look.background);
        palette.setColor(kSlotText, look.text);
        frame->setPalette(palette);
    }
    auto* label = new SlotLabel(frame, look.font, 0, {.column = WordColumn{1}, .element = 0});
    label->setIndent(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
    return label;
}

std::optional<SlotPlace> SlotPlaceOf(const QObject* object) {
    const auto* slot = dynamic_cast<const SlotLabel*>(object);
    if (!slot) return std::nullopt;
    return slot->place();
}

void MainGameControls::addSlotTemplate(WordColumn column, QLabel* label, SlotTwips twips) {
    if (auto* slot = dynamic_cast<SlotLabel*>(label)) slot->setPlace({.column = column, .element = 0});
    this->column(column)[0] = {label, twips};
}

QLabel* MainGameControls::slotLabel(WordColumn column, int element) const {
    const Column& labels = this->column(column);
    const auto found = labels.find(element);
    return found == labels.end() ? nullptr : found->second.label;
}

std::string MainGameControls::letterCaption(int index) const {
    return Bytes(widgets_.Command2.at(static_cast<std::size_t>(index))->text());
}

void MainGameControls::setLetterCaption(int index, const std::string& caption) {
    QPushButton* button = widgets_.Command2.at(static_cast<std::size_t>(index));
    button->setText(Latin1(caption));
    button->setAccessibleName(caption.empty() ? "Letter, empty" : "Letter " + Latin1(caption));
}

void MainGameControls::setLetterEnabled(int index, bool enabled) {
    widgets_.Command2.at(static_cast<std::size_t>(index))->setEnabled(enabled);
}

std::string MainGameControls::entryText() const { return Bytes(widgets_.Text1->text()); }

void MainGameControls::setEntryText(const std::string& text) { widgets_.Text1->setText(Latin1(text)); }

void MainGameControls::setEnterEnabled(bool enabled) { widgets_.Command3->setEnabled(enabled); }

void MainGameControls::setScoreCaption(const std::string& caption) {
    ShowFitted(*widgets_.Label1, Latin1(caption));
    widgets_.Label1->setAccessibleName("Score " + Latin1(caption));
}

void MainGameControls::setTimeCaption(const std::string& caption) {
    ShowFitted(*widgets_.Label3, Latin1(caption));
    widgets_.Label3->setAccessibleName("Seconds left " + Latin1(caption));
}

void MainGameControls::setStatusCaption(const std::string& caption) { widgets_.Label11->setText(Latin1(caption)); }

// A spare of the column is taken over where there is one; otherwise the
// template's font and indent are shared with a new label, not worked out again.
void MainGameControls::createSlot(WordColumn column, int element) {
    const Slot& source = slot(column, 0);
    std::vector<QLabel*>& spares = spares_[column.index()];
    QLabel* label = nullptr;
    if (spares.empty()) {
        label = new SlotLabel(widgets_.Frame2, source.label->font(), source.label->indent(),
                              {.column = column, .element = element});
        label->setGeometry(source.label->geometry());
        label->stackUnder(widgets_.Label11);  // the status line stays in front of the slots
        label->setAccessibleName(UnfoundName(column));
    } else {
        label = spares.back();
        spares.pop_back();
        static_cast<SlotLabel*>(label)->setPlace({.column = column, .element = element});
    }
    label->setObjectName(SlotName(column, element));
    this->column(column)[element] = {label, source.twips};
}

int MainGameControls::slotTop(WordColumn column, int element) const { return slot(column, element).twips.top; }

int MainGameControls::slotHeight(WordColumn column, int element) const { return slot(column, element).twips.height; }

void MainGameControls::setSlotTop(WordColumn column, int element, int top) {
    Slot& moved = slot(column, element);
    moved.twips.top = top;
    moved.label->move(moved.label->x(), Twips(top));
}

void MainGameControls::setSlotVisible(WordColumn column, int element, bool visible) {
    slot(column, element).label->setVisible(visible);
}

void MainGameControls::setSlotCaption(WordColumn column, int element, const std::string& caption) {
    QLabel* label = slot(column, element).label;
    label->setText(Latin1(caption));
    DescribeSlot(column, label);
}

// The label is hidden, emptied and kept for the next round's slots of its column.
void MainGameControls::destroySlot(WordColumn column, int element) {
    if (element == 0) return;  // the template stays with the window
    Column& labels = this->column(column);
    const auto found = labels.find(element);
    if (found == labels.end()) return;
    QLabel* label = found->second.label;
    labels.erase(found);
    label->hide();
    label->setObjectName(QString());
    if (!label->text().isEmpty()) {
        label->clear();
        label->setAccessibleName(UnfoundName(column));
    }
    spares_[column.index()].push_back(label);
}

void MainGameControls::announceColumns() const {
    for (const WordColumn column : kWordColumns) ColumnChanged(widgets_.Frame2, column);
}

void MainGameControls::setCountdownEnabled(bool enabled) { Enable(widgets_.Timer1, enabled); }

void MainGameControls::setDeferredStartEnabled(bool enabled) { Enable(widgets_.Timer2, enabled); }

void MainGameControls::beep() { beep_(); }

}  // namespace zentrova
