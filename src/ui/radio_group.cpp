#include "src/ui/radio_group.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPoint>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

namespace sumivex {

namespace {

// An item that hands the arrow keys to its group, so that they select and go round.
class RadioItem : public QRadioButton {
  public:
    RadioItem(const QString& text, RadioGroup* group) : QRadioButton(text, group), group_(group) {}

  protected:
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
    RadioGroup* group_;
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

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void RadioGroup::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) ArrangeItems();
}

void RadioGroup::ArrangeItems() {
    const int count = static_cast<int>(items_.size());
    if (count == 0) return;
    const int rows = (count + columns_ - 1) / columns_;
    const int top = title().isEmpty() ? 4 : QFontMetrics(font()).height() + 1;
    const int usable = std::max(height() - top - 4, rows);
    const int rowHeight = usable / rows;
    const int columnWidth = std::max((width() - 10) / columns_, 1);
    const int spare = (usable % rows) / 2;
    for (int i = 0; i < count; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        items_[static_cast<size_t>(i)]->setGeometry(
            8 + column * columnWidth, top + spare + row * rowHeight, columnWidth, rowHeight);
    }
}

}  // namespace sumivex
