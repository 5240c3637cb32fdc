// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/radio_group.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPoint>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QString>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>
#include <optional>

#include "src/ui/plain_pixels.h"

namespace sumivex {

namespace {

// An item that hands the arrow keys to its group, so that they select and go round, and the
// style its metrics at 96 dpi.
class RadioItem : public QRadioButton {
  public:
    RadioItem(const QString& text, RadioGroup* group) : QRadioButton(text, group), group_(group) {}

    // The option the item is drawn with.
    QStyleOptionButton StyleOption() const {
        QStyleOptionButton option;
        initStyleOption(&option);
        return option;
    }

    // The width from the left of the indicator to the right of the text's ink: what the eye
    // sees of the item. The ink is measured in the screen's pixels, as a glyph drawn larger on a
    // scaled screen need not keep its proportions. Measuring the ink loads a font of its own, so
    // it is measured once for each text, font and scale, and only once the item is shown (none
    // when `measure` is false and the ink is not known yet).
    std::optional<int> InkWidth(bool measure) const {
        const qreal ratio = devicePixelRatioF();
        if (!ink_ || ink_->ratio != ratio || ink_->text != text() || ink_->font != font()) {
            if (!measure) return std::nullopt;
            QFont drawn = font();
            if (drawn.pixelSize() > 0)
                drawn.setPixelSize(qRound(drawn.pixelSize() * ratio));
            else
                drawn.setPointSizeF(drawn.pointSizeF() * ratio);
            const int inkEnd = PlainPixelMetrics(drawn).tightBoundingRect(text()).right() + 1;
            ink_ = Ink{ratio, text(), font(), static_cast<int>(std::ceil(inkEnd / ratio))};
        }
        const QStyleOptionButton option = StyleOption();
        const QRect contents =
            style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        return contents.left() - option.rect.left() + ink_->width;
    }

  protected:
    void initStyleOption(QStyleOptionButton* option) const override {
        QRadioButton::initStyleOption(option);
        option->fontMetrics = PlainPixelMetrics(font());
    }

    // The whole place of the item takes the click, not only its circle and text.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Left:
                group_->StepSelection(-1);
                return;
            case Qt::Key_Down:
            case Qt::Key_Right:
                group_->StepSelection(1);
                return;
            default:
                QRadioButton::keyPressEvent(event);
        }
    }

  private:
    struct Ink {
        qreal ratio;
        QString text;
        QFont font;
        int width;  // from the left of the text to the right of its ink, in the item's pixels
    };

    RadioGroup* group_;
    mutable std::optional<Ink> ink_;
};

}  // namespace

RadioGroup::RadioGroup(QWidget* parent, const QString& caption, const QStringList& items,
                       int columns, int index)
    : QGroupBox(caption, parent), columns_(std::max(columns, 1)) {
    setFocusPolicy(Qt::NoFocus);
    for (const QString& text : items) {
        auto* item = new RadioItem(text, this);
        item->setAccessibleName(text);
        items_.push_back(item);
        connect(item, &QRadioButton::toggled, this, [this](bool checked) { ItemToggled(checked); });
    }
    SetItemIndex(index);
    ArrangeItems();
}

void RadioGroup::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    ArrangeItems();
}

QStyleOptionButton RadioGroup::ItemStyleOption(int index) const {
    return static_cast<const RadioItem*>(items_.at(static_cast<size_t>(index)))->StyleOption();
}

int RadioGroup::ItemIndex() const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void RadioGroup::SetItemIndex(int index) {
    settingFromCode_ = true;
    if (index >= 0 && index < static_cast<int>(items_.size())) {
        items_[static_cast<size_t>(index)]->setChecked(true);
    } else {
        // An exclusive group cannot be emptied by unchecking its item directly.
        for (QRadioButton* item : items_) item->setAutoExclusive(false);
        for (QRadioButton* item : items_) item->setChecked(false);
        for (QRadioButton* item : items_) item->setAutoExclusive(true);
    }
    settingFromCode_ = false;
    UpdateFocusStops();
}

void RadioGroup::StepSelection(int step) {
    const int count = static_cast<int>(items_.size());
    if (count == 0) return;
    const int current = std::max(ItemIndex(), 0);
    const int next = ((current + step) % count + count) % count;
    QRadioButton* item = items_[static_cast<size_t>(next)];
    item->setChecked(true);
    item->setFocus(Qt::TabFocusReason);
}

void RadioGroup::ItemToggled(bool checked) {
    if (!checked) return;
    UpdateFocusStops();
    if (!settingFromCode_) FireEvent(onClick_, this);
}

void RadioGroup::UpdateFocusStops() {
    // Only the selected item (or the first when none is) is a stop of the Tab key; the others
    // still take the focus when clicked.
    const int selected = std::max(ItemIndex(), 0);
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->setFocusPolicy(static_cast<int>(i) == selected ? Qt::StrongFocus
                                                                  : Qt::ClickFocus);
}

void RadioGroup::initStyleOption(QStyleOptionGroupBox* option) const {
    QGroupBox::initStyleOption(option);
    option->fontMetrics = PlainPixelMetrics(font());
}

void RadioGroup::paintEvent(QPaintEvent* event) {
    // Some parts of the frame are measured by the style at the screen's resolution without
    // asking the group (Fusion sets the frame's top line below an indicator of that size); while
    // the group paints, Qt takes every screen for the 96 dpi its fixed place is measured in.
    const bool plainAlready = QCoreApplication::testAttribute(Qt::AA_Use96Dpi);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QGroupBox::paintEvent(event);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, plainAlready);
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) ArrangeItems();
}

void RadioGroup::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    // Now on its screen, whose scale the ink widths depend on.
    ArrangeItems();
}

void RadioGroup::ArrangeItems() {
    const int count = static_cast<int>(items_.size());
    if (count == 0) return;
    const int rows = (count + columns_ - 1) / columns_;
    const int top = title().isEmpty() ? 4 : QFontMetrics(font()).height() + 1;
    const int usable = std::max(height() - top - 4, rows);
    const int rowHeight = usable / rows;
    const int spare = (usable % rows) / 2;
    const std::vector<int> lefts = ColumnLefts(rows);
    for (int i = 0; i < count; ++i) {
        const auto column = static_cast<size_t>(i / rows);
        const int row = i % rows;
        items_[static_cast<size_t>(i)]->setGeometry(lefts[column], top + spare + row * rowHeight,
                                                    lefts[column + 1] - lefts[column], rowHeight);
    }
}

std::vector<int> RadioGroup::ColumnLefts(int rows) const {
    // One entry per column and one for the end of the last column.
    const auto columns = static_cast<size_t>(columns_);
    std::vector<int> lefts(columns + 1);
    const int columnWidth = std::max((width() - 10) / columns_, 1);
    for (size_t c = 0; c <= columns; ++c) lefts[c] = 8 + static_cast<int>(c) * columnWidth;
    if (columns == 1) return lefts;

    // Until the group is shown its items are measured only if they were before; the show
    // arranges them again.
    const bool measure = isVisible();
    std::vector<int> widths(columns, 0);
    for (size_t i = 0; i < items_.size(); ++i) {
        const size_t column = std::min(i / static_cast<size_t>(rows), columns - 1);
        const std::optional<int> width =
            static_cast<const RadioItem*>(items_[i])->InkWidth(measure);
        if (!width) return lefts;
        widths[column] = std::max(widths[column], *width);
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect frame =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    // The frame's line is drawn one pixel inside its left edge and on its right edge.
    const int inner = frame.left() + 2;
    int free = frame.right() - inner;
    for (int w : widths) free -= w;
    // The same gap before, between and after the columns; the pixels left over widen the outer
    // gaps first, so that the row stays centred.
    const size_t gaps = columns + 1;
    // Too narrow for a gap of a pixel on every side: the columns stay of equal width.
    if (free < static_cast<int>(gaps)) return lefts;
    std::vector<int> gap(gaps, free / static_cast<int>(gaps));
    int extra = free % static_cast<int>(gaps);
    for (size_t k = 0; extra > 0; ++k) {
        ++gap[k];
        if (--extra > 0) {
            ++gap[gaps - 1 - k];
            --extra;
        }
    }
    lefts[0] = inner + gap[0];
    for (size_t c = 0; c < columns; ++c) lefts[c + 1] = lefts[c] + widths[c] + gap[c + 1];
    return lefts;
}

}  // namespace sumivex
