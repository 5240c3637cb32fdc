// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace sumivex {

class SheetChoices;
struct SheetState;
class TPrinter;

// One page of a print job: the sheet, with its answers or without.
struct SheetPage {
    bool Answers = false;
};

// Prints one job of `pages` on `printer`, each the sheet of `state` drawn with `choices` on a
// `w` x `h` page. Every text of the sheet is converted before the job is opened, so that no job
// is opened for a sheet that cannot be drawn; a job whose pages are not all drawn is dropped,
// and only a complete one is ended. ShowAnswers is 1 only while an answer page is drawn.
void PrintJob(TPrinter& printer, const std::vector<SheetPage>& pages, int32_t w, int32_t h,
              const SheetChoices& choices, SheetState& state);

// One press of a print button: the printer's pages set to portrait (its one look-up of the
// press), the page height and width read once, the problem job and, when `withAnswers`, the
// answer job, which goes to the answer file or out as one copy. Returns once every job has
// been accepted; throws otherwise, saying so when the answer job failed after the problem job
// had gone out.
void PrintPress(TPrinter& printer, bool withAnswers, const SheetChoices& choices,
                SheetState& state);

}  // namespace sumivex
