// SPDX-FileCopyrightText: 2026 The Sumivex maintainers <maintainers@sumivex.invalid>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/generation/set_sheet.h"

namespace sumivex {

class SheetChoices;
class TPrinter;

// One page of a print job: the sheet, with its answers or without; the sheet of `state` as it
// stands, or `Sheet` put on it (PutOnState) just before the page is drawn.
struct SheetPage {
    bool Answers = false;
    const SetSheet* Sheet = nullptr;
    // What DrawSheetNote writes above the heading; empty for none.
    std::string Note;
};

// Prints one job of `pages` on `printer`, each the sheet of `state` drawn with `choices` on a
// `w` x `h` page (a single sheet is a set of one: PrintSet draws its jobs the same way). Every text
// of the sheet is converted before the job is opened, so that no job is opened for a sheet that
// cannot be drawn; a job whose pages are not all drawn is dropped, and only a complete one is
// ended. ShowAnswers is 1 only while an answer page is drawn.
void PrintJob(TPrinter& printer, const std::vector<SheetPage>& pages, int32_t w, int32_t h,
              const SheetChoices& choices, SheetState& state);

// One press of a print button: the printer's pages set to portrait (its one look-up of the
// press), the page height and width read once, the problem job and, when `withAnswers`, the
// answer job, which goes to the answer file or out as one copy; the two files of a PDF pair
// are put in place together. Before anything is drawn, throws PrinterError when a file cannot
// be written there (TPrinter::CheckTarget), when the sheet's faces lack some of its characters
// (kInstallFontsMessage) or when a signal asked the run to stop. Returns once every job has
// been accepted; throws otherwise, saying so when the answer job failed after the problem job
// had gone to a printer.
void PrintPress(TPrinter& printer, bool withAnswers, const SheetChoices& choices,
                SheetState& state);

// Told how many of a set's `total` steps (pages drawn, then jobs delivered) are `done`;
// returns false to stop the set before anything of it is delivered.
using SetProgress = std::function<bool(int done, int total)>;

// The note of an answer sheet of a set: the set's `setNote` (SetKeyNote) and the sheet's
// `number`, as "セットのキー 12345678　No.17"; empty without a set note.
std::string SheetNote(const QString& setNote, int32_t number);

// The press of a class set: the problem job of one portrait page per sheet in the order of
// `sheets`, then, when `withAnswers`, the answer job of the same pages with the answers (to the
// answer file, or out as one copy), each page drawn on `state` after PutOnState has put its
// sheet there; `state` is the set's own, with the margins of the window's. Both jobs are
// drawn whole before either is delivered, and delivered all or nothing, their documents
// carrying `note` (the set's key). The answer job is drawn at the same time as the problem
// job, on the printer's drawing thread (TPrinter::RunBeside), into the documents that one
// surface drawing both in turn would make; `progress` is told on the caller's thread, a step
// for each page of either job. Refuses before drawing as PrintPress does. Returns false, with
// nothing delivered, when `progress` stopped it; throws PrinterError (or a drawing's error)
// with nothing delivered otherwise, a stop asked by a signal (StopRequested) included.
bool PrintSet(TPrinter& printer, const std::vector<SetSheet>& sheets, bool withAnswers,
              const SheetChoices& choices, SheetState& state, const QString& note,
              const SetProgress& progress);

}  // namespace sumivex
