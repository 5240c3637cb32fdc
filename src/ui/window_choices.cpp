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

Operation OperationAt(int itemIndex) {
    return itemIndex == 0 ? Operation::Add : Operation::Subtract;
}

ProblemStyle StyleAt(int itemIndex) {
    return itemIndex == 1 ? ProblemStyle::Expression : ProblemStyle::Column;
}

CarryMode CarryAt(int itemIndex) {
    switch (itemIndex) {
        case 0:
            return CarryMode::Required;
        case 1:
            return CarryMode::None;
        default:
            return CarryMode::Mixed;
    }
}

int OperationItem(Operation op) {
    switch (op) {
        case Operation::Add:
            return 0;
        case Operation::Subtract:
            return 1;
    }
    return 0;
}

int StyleItem(ProblemStyle style) {
    switch (style) {
        case ProblemStyle::Column:
            return 0;
        case ProblemStyle::Expression:
            return 1;
    }
    return 0;
}

int CarryItem(CarryMode mode) {
    switch (mode) {
        case CarryMode::Required:
            return 0;
        case CarryMode::None:
            return 1;
        case CarryMode::Mixed:
            return 2;
    }
    return 2;
}

int CountItem(int32_t count) {
    for (size_t item = 0; item < kProblemCounts.size(); ++item)
        if (kProblemCounts[item] == count) return static_cast<int>(item);
    return -1;
}

WindowChoices::WindowChoices(const TForm1& form) : form_(form) {}

std::string WindowChoices::SheetNumberText() const { return form_.PrnNum->Text().toStdString(); }

int32_t WindowChoices::ProblemCount() const { return ProblemCountFor(form_.QPattern->ItemIndex()); }

Operation WindowChoices::SheetOperation() const {
    return OperationAt(form_.MarkCheck->ItemIndex());
}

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
