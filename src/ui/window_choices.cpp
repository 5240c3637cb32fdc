// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/window_choices.h"

#include <array>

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

WindowChoices::WindowChoices(const TForm1& form) : form_(form) {}

std::string WindowChoices::SheetNumberText() const { return form_.PrnNum->Text().toStdString(); }

int WindowChoices::CountIndex() const { return form_.QPattern->ItemIndex(); }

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
