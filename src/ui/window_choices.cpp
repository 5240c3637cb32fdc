// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/window_choices.h"

#include <array>

#include "src/generation/choice_rules.h"
#include "src/ui/edit_field.h"
#include "src/ui/fmain.h"
#include "src/ui/message_boxes.h"
#include "src/ui/radio_group.h"
#include "src/ui/scroll_bar.h"

namespace sumivex {

namespace {

// The choice of each item of a group, in the items' order.
constexpr std::array kOperationItems{Operation::Add, Operation::Subtract};
constexpr std::array kStyleItems{ProblemStyle::Column, ProblemStyle::Expression};
constexpr std::array kCarryItems{CarryMode::Required, CarryMode::None, CarryMode::Mixed};

// The choice item `index` of `items` selects; `otherwise` for an index that is no item.
template <typename Choice, size_t N>
Choice ChoiceAt(const std::array<Choice, N>& items, int index, Choice otherwise) {
    return index >= 0 && static_cast<size_t>(index) < N ? items[static_cast<size_t>(index)]
                                                        : otherwise;
}

// The item of `items` that selects `choice`; -1 when none does.
template <typename Choice, size_t N>
int ItemOf(const std::array<Choice, N>& items, Choice choice) {
    for (size_t item = 0; item < N; ++item)
        if (items[item] == choice) return static_cast<int>(item);
    return -1;
}

}  // namespace

Operation OperationAt(int itemIndex) {
    return ChoiceAt(kOperationItems, itemIndex, Operation::Subtract);
}

ProblemStyle StyleAt(int itemIndex) {
    return ChoiceAt(kStyleItems, itemIndex, ProblemStyle::Column);
}

CarryMode CarryAt(int itemIndex) { return ChoiceAt(kCarryItems, itemIndex, CarryMode::Mixed); }

int OperationItem(Operation op) { return ItemOf(kOperationItems, op); }

int StyleItem(ProblemStyle style) { return ItemOf(kStyleItems, style); }

int CarryItem(CarryMode mode) { return ItemOf(kCarryItems, mode); }

int CountItem(int32_t count) { return ItemOf(kProblemCounts, count); }

WindowChoices::WindowChoices(const TForm1& form) : form_(form) {}

std::string WindowChoices::SheetNumberText() const { return form_.PrnNum->Text().toStdString(); }

int32_t WindowChoices::ProblemCount() const { return ProblemCountFor(form_.QPattern->ItemIndex()); }

Operation WindowChoices::SheetOperation() const {
    return OperationAt(form_.MarkCheck->ItemIndex());
}

// Upper minimum and maximum, then lower minimum and maximum, as unparsed text.
PlaceBounds WindowChoices::Bounds(DigitPlace place) const {
    const std::array<EditField*, 4> fields = form_.BoundFields(place);
    return {fields[0]->Text().toStdString(), fields[1]->Text().toStdString(),
            fields[2]->Text().toStdString(), fields[3]->Text().toStdString()};
}

CarryMode WindowChoices::Carry(DigitPlace place) const {
    return CarryAt(form_.CarryGroup(place)->ItemIndex());
}

void WindowChoices::MessageBeep(unsigned) { CurrentMessageBoxes().Beep(); }

void WindowChoices::ShowWarning(const std::string& text, const std::string& title) {
    CurrentMessageBoxes().ShowWarning(text, title);
}

ProblemStyle WindowChoices::SheetStyle() const { return StyleAt(form_.QStyle->ItemIndex()); }

bool WindowChoices::GridOn() const { return form_.rgWaku->ItemIndex() == 0; }

int WindowChoices::LineWidth() const { return form_.sbLineWidth->Position(); }

}  // namespace sumivex
