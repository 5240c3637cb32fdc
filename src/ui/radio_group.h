// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <vector>

#include "src/ui/handler_dispatch.h"

class QEvent;
class QPaintEvent;
class QRadioButton;
class QResizeEvent;
class QShowEvent;
class QStyleOptionButton;
class QStyleOptionGroupBox;
class QWidget;

namespace sumivex {

// A framed group of radio items under an optional caption, laid out in one or more columns
// (filled top to bottom, then left to right) and selected by a 0-based index. Several columns
// share the frame's width out evenly: the gaps before, between and after the items of a row are
// the same. Its click event
// runs when the user selects another item with the mouse or the keyboard, never when the index
// is set from code. The keyboard reaches the group through its selected item only, and the
// arrow keys move the selection around the items. The style sizes the frame and the indicators
// at 96 dpi, the resolution of the group's place, on every screen.
class RadioGroup : public QGroupBox {
    Q_OBJECT

  public:
    // Makes a group in `parent` with `caption` (empty for none), `items` in `columns` columns
    // and `index` selected.
    RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns,
               int index);

    // Places the group at `left`, `top` with `width` × `height` and lays out its items at once
    // (Qt delivers the resize of a hidden widget only when it is shown).
    void SetBounds(int left, int top, int width, int height);

    // The index of the selected item, or -1 when none is.
    int ItemIndex() const;
    // Selects item `index` (-1 for none) without running the click event.
    void SetItemIndex(int index);
    // The item buttons, in order.
    const std::vector<QRadioButton*>& Items() const { return items_; }
    // The style option item `index` is drawn with, in the item's coordinates.
    QStyleOptionButton ItemStyleOption(int index) const;

    // Sets the handler of the click event.
    void SetOnClick(EventHandler handler) { onClick_ = std::move(handler); }

    // Selects the item `step` places after the selected one, going round, as the user did;
    // the arrow keys of the items call it.
    void StepSelection(int step);

  protected:
    void initStyleOption(QStyleOptionGroupBox* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ArrangeItems();
    std::vector<int> ColumnLefts(int rows) const;
    void ItemToggled(bool checked);
    void UpdateFocusStops();

    std::vector<QRadioButton*> items_;
    int columns_;
    bool settingFromCode_ = false;
    EventHandler onClick_;
};

}  // namespace sumivex
