// SPDX-License-Identifier: GPL-3.0-or-later
#include "src/ui/window_choices.h"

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

WindowChoices::WindowChoices(const RadioGroup& operation, const RadioGroup& style,
                             const RadioGroup& frame, const ScrollBar& lineWidth)
    : operation_(operation), style_(style), frame_(frame), lineWidth_(lineWidth) {}

Operation WindowChoices::SheetOperation() const { return OperationAt(operation_.ItemIndex()); }

ProblemStyle WindowChoices::SheetStyle() const { return StyleAt(style_.ItemIndex()); }

bool WindowChoices::GridOn() const { return frame_.ItemIndex() == 0; }

int WindowChoices::LineWidth() const { return lineWidth_.Position(); }

}  // namespace sumivex
